// Fields and the hitter record of a hittable object.
#include "targets/WSKHittable.hpp"
#include "core/Messages.hpp"

#include "engine/scene/Renderer.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

void WSKHittable::Describe(Engine::TypeBuilder<WSKHittable>& type) {
  type.WAYSTRIKE_FIELD(hitEffect)
      .WAYSTRIKE_FIELD(attachHitEffect)
      .WAYSTRIKE_FIELD(hitFlashColor)
      .WAYSTRIKE_FIELD(defaultColor)
      .WAYSTRIKE_FIELD(flashObject)
      .WAYSTRIKE_FIELD(hitByPlayer)
      .Operation(Messages::SetHitter, &WSKHittable::SetHitter);
}
WAYSTRIKE_REGISTER(WSKHittable)

void WSKHittable::SetHitter(WSKPlayer* player) { hitByPlayer = player; }

}  // namespace Waystrike
