// Fields and the hitter record of a hittable object.
#include "targets/WSKHittable.hpp"

#include "engine/scene/Renderer.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

void WSKHittable::Describe(Engine::TypeBuilder<WSKHittable>& type) {
  type.Field("hitEffect", &WSKHittable::hitEffect)
      .Field("attachHitEffect", &WSKHittable::attachHitEffect)
      .Field("hitFlashColor", &WSKHittable::hitFlashColor)
      .Field("defaultColor", &WSKHittable::defaultColor)
      .Field("flashObject", &WSKHittable::flashObject)
      .Field("hitByPlayer", &WSKHittable::hitByPlayer)
      .Operation("SetHitter", &WSKHittable::SetHitter);
}
WAYSTRIKE_REGISTER(WSKHittable)

void WSKHittable::SetHitter(WSKPlayer* player) { hitByPlayer = player; }

}  // namespace Waystrike
