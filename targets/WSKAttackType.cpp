// Fields of an attack type.
#include "targets/WSKAttackType.hpp"

#include "engine/ui/Sprite.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

// Lists the six fields that an attack exposes to the engine's type registry; the attack holds only
// data, which WSKEnemy reads when it attacks.
void WSKAttackType::Describe(Engine::TypeBuilder<WSKAttackType>& type) {
  type.WAYSTRIKE_FIELD(attackAnimation)
      .WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_FIELD(attackDamage)
      .WAYSTRIKE_FIELD(attackRange)
      .WAYSTRIKE_FIELD(attackSpeed)
      .WAYSTRIKE_FIELD(hurtEffect);
}
WAYSTRIKE_REGISTER(WSKAttackType)

}  // namespace Waystrike
