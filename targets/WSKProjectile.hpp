// A visible shot that flies along its forward axis, launched by enemies at the player and by
// projectile weapons at the aim point.
#pragma once

#include "core/GameControl.hpp"
#include "engine/scene/Component.hpp"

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
  float throwUpwards = 0;                ///< units per second along its own up axis
  float gravityModifier = 0;
  float hitArea = 0.5f;  ///< units
  int damage = 1;
  Engine::AssetRef<Engine::Sprite> hurtEffect;
  Engine::Ref<Engine::Object> hitEffect;  ///< template
  float speed = 10;                       ///< units per second
  Engine::Ref<WSKPlayer> shotByPlayer;
};

}  // namespace Waystrike
