// Fields of a projectile.
#include "targets/WSKProjectile.hpp"

#include "engine/ui/Sprite.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

void WSKProjectile::Describe(Engine::TypeBuilder<WSKProjectile>& type) {
  type.WAYSTRIKE_FIELD(currentTarget)
      .WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(previousPosition)
      .WAYSTRIKE_FIELD(speedRange)
      .WAYSTRIKE_FIELD(throwUpwards)
      .WAYSTRIKE_FIELD(gravityModifier)
      .WAYSTRIKE_FIELD(hitArea)
      .WAYSTRIKE_FIELD(damage)
      .WAYSTRIKE_FIELD(hurtEffect)
      .WAYSTRIKE_FIELD(hitEffect)
      .WAYSTRIKE_FIELD(speed)
      .WAYSTRIKE_FIELD(shotByPlayer);
}
WAYSTRIKE_REGISTER(WSKProjectile)

}  // namespace Waystrike
