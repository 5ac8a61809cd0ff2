// One attack of an enemy, placed in the level and listed by the enemy: a projectile attack
// when it names a projectile, a melee strike otherwise.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class WSKProjectile;

class WSKAttackType : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAttackType, Engine::Component);

  std::string attackAnimation = "Attack";  ///< animator state played for the attack
  Engine::Ref<WSKProjectile> projectile;   ///< template; none for a melee attack
  int attackDamage = 0;
  float attackRange = 0.5f;  ///< units
  float attackSpeed = 10;    ///< melee approach rate, per second
  Engine::AssetRef<Engine::Sprite> hurtEffect;
};

}  // namespace Waystrike
