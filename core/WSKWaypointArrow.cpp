// Fields of a crossroads arrow.
#include "core/WSKWaypointArrow.hpp"

#include "core/WSKWaypoint.hpp"

namespace Waystrike {

void WSKWaypointArrow::Describe(Engine::TypeBuilder<WSKWaypointArrow>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(targetWaypoint)
      .WAYSTRIKE_FIELD(isPickedup)
      .WAYSTRIKE_FIELD(pickupEffect)
      .WAYSTRIKE_FIELD(lookAtCamera);
}
WAYSTRIKE_REGISTER(WSKWaypointArrow)

}  // namespace Waystrike
