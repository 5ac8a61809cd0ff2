// Fields of an attack type.
#include "targets/WSKAttackType.hpp"

#include "engine/ui/Sprite.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

// Lists an attack's fields with their notes; WSKEnemy reads the values and acts on them. At the
// default attackSpeed of 10, a 0.02 second frame closes 10 × 0.02 = 0.2 of the distance left to
// the player.
void WSKAttackType::Describe(Engine::TypeBuilder<WSKAttackType>& type) {
  type.WAYSTRIKE_FIELD(attackAnimation)
      .WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_FIELD(attackDamage)
      .Note({"Health a melee strike takes, or the damage given to the projectile", "", 0})
      .WAYSTRIKE_FIELD(attackRange)
      .Note({"Melee: the distance at which the approach stops; projectile: its hit area", "scene units", 0})
      .WAYSTRIKE_FIELD(attackSpeed)
      .Note({"Melee: rate of the approach", "per second", 0})
      .WAYSTRIKE_FIELD(hurtEffect);
}
WAYSTRIKE_REGISTER(WSKAttackType)

}  // namespace Waystrike
