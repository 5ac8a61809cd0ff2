// Fields of an attack type.
#include "targets/WSKAttackType.hpp"

#include "engine/ui/Sprite.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

void WSKAttackType::Describe(Engine::TypeBuilder<WSKAttackType>& type) {
  type.Field("attackAnimation", &WSKAttackType::attackAnimation)
      .Field("projectile", &WSKAttackType::projectile)
      .Field("attackDamage", &WSKAttackType::attackDamage)
      .Field("attackRange", &WSKAttackType::attackRange)
      .Field("attackSpeed", &WSKAttackType::attackSpeed)
      .Field("hurtEffect", &WSKAttackType::hurtEffect);
}
WAYSTRIKE_REGISTER(WSKAttackType)

}  // namespace Waystrike
