// Fields of a projectile.
#include "targets/WSKProjectile.hpp"

#include "engine/ui/Sprite.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

void WSKProjectile::Describe(Engine::TypeBuilder<WSKProjectile>& type) {
  type.Field("currentTarget", &WSKProjectile::currentTarget)
      .Field("thisTransform", &WSKProjectile::thisTransform)
      .Field("previousPosition", &WSKProjectile::previousPosition)
      .Field("speedRange", &WSKProjectile::speedRange)
      .Field("throwUpwards", &WSKProjectile::throwUpwards)
      .Field("gravityModifier", &WSKProjectile::gravityModifier)
      .Field("hitArea", &WSKProjectile::hitArea)
      .Field("damage", &WSKProjectile::damage)
      .Field("hurtEffect", &WSKProjectile::hurtEffect)
      .Field("hitEffect", &WSKProjectile::hitEffect)
      .Field("speed", &WSKProjectile::speed)
      .Field("shotByPlayer", &WSKProjectile::shotByPlayer);
}
WAYSTRIKE_REGISTER(WSKProjectile)

}  // namespace Waystrike
