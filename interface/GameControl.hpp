// What the lower game layers (player, targets, items) need of the level's controller, so that
// they reach it without including it: `WSKGameController` implements this interface, and they
// hold their `Ref<WSKGameController>` through the declaration below.
#pragma once

#include "engine/base/Asset.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class AudioSource;
class Object;
class Sprite;
class World;
}  // namespace Waystrike::Engine

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKGameController)

namespace Waystrike {

class WSKPlayer;

class GameControl {
 public:
  /// The controller `known` refers to; when it is unset (first use, or its scene is gone) the
  /// scene's controller (the first enabled `WSKGameController` on a switched-on object), which
  /// `known` then keeps, or null. So class-wide references look up once a scene.
  static GameControl* Of(Engine::Ref<WSKGameController>& known, const Engine::World& world);

  /// Player 1 or 2, or null when the level has no such player.
  virtual WSKPlayer* Player(int number) const = 0;
  /// The in-game canvas, or null.
  virtual Engine::Object* GameCanvas() const = 0;
  /// The source of interface and weapon sounds, found by tag at start-up, or null.
  virtual Engine::AudioSource* SoundSource() const = 0;
  virtual bool IsGameOver() const = 0;
  /// The object that receives the messages meant for the controller ("GameOver").
  virtual Engine::Object& ControllerObject() const = 0;
  /// An enemy of the current waypoint died.
  virtual void EnemyKilled() = 0;
  /// A strike that hurts the player: the camera jolt, the hurt overlay with `hurtEffect`'s
  /// picture (kept by the overlay's image, hence shared) and the hurt sound.
  virtual void HurtEffect(const Engine::AssetRef<Engine::Sprite>& hurtEffect) = 0;

 protected:
  ~GameControl() = default;
};

}  // namespace Waystrike
