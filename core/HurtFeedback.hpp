// What a player feels when struck: a jolt of the main camera, and for a hit that hurts the
// spinning splash with the attack's picture and the hurt sound; for one that costs no health a
// smaller jolt and the hit sound.
#pragma once

#include "core/ControllerPart.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class HurtFeedback : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// A strike that costs no health.
  void HitPlayer();
  /// A strike that hurts; `hurtEffect` is the attack's picture for the splash.
  void HurtEffect(const Engine::AssetRef<Engine::Sprite>& hurtEffect);

 private:
  /// Draws the jolt's two whole numbers: x in −300..299, y in −200..199.
  Engine::Vector2 DrawJolt() const;
  /// Replaces the main camera's running turn, degrees.
  void TurnCamera(Engine::Vector3 turn) const;
  void ShowSplash(const Engine::AssetRef<Engine::Sprite>& hurtEffect, Engine::Vector2 offset) const;
};

}  // namespace Waystrike
