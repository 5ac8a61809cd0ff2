// A visible shot that flies along its forward axis, launched by enemies at the player and by
// projectile weapons at the aim point. An enemy projectile strikes when it comes near the
// player's body or head; a player projectile strikes the first collider on its path.
#pragma once

#include "engine/scene/Component.hpp"
#include "interface/GameControl.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class WSKPlayer;

class WSKProjectile : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKProjectile, Engine::Component);

  // Shared by every projectile; a destroyed target reads as unset and is looked up again.
  static inline Engine::Ref<WSKPlayer> targetPlayer;
  static inline Engine::Ref<WSKGameController> gameController;

  /// The player's object marks an enemy projectile; anything else a player projectile.
  Engine::Ref<Engine::Object> currentTarget;
  Engine::Ref<Engine::Object> thisTransform;
  Engine::Vector3 previousPosition{0, 0, 0};
  Engine::Vector2 speedRange{100, 100};  ///< units per second
  float speed = 10;                      ///< units per second, drawn from speedRange at start
  float throwUpwards = 0;                ///< units per second along its own up axis
  float gravityModifier = 0;
  float hitArea = 0.5f;  ///< units
  int damage = 1;
  Engine::AssetRef<Engine::Sprite> hurtEffect;
  Engine::Ref<Engine::Object> hitEffect;  ///< template
  Engine::Ref<WSKPlayer> shotByPlayer;

  void Start() override;
  /// Flies, then tests for a strike.
  void OnFrame() override;

 private:
  void Fly(float deltaTime);
  /// True when the projectile is within `hitArea` of the player's body or head.
  bool Reaches(const WSKPlayer& player) const;
  /// An enemy projectile reached the player: the cover the player hides behind takes it, or a player does.
  void StrikePlayer(WSKPlayer& player);
  /// A player projectile: the first collider between the last position and this one, if any.
  void StrikeOnPath();
  /// Leaves the hit effect and removes the projectile.
  void Finish();
};

}  // namespace Waystrike
