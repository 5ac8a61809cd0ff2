// Fields of a crossroads arrow.
#include "core/WSKWaypointArrow.hpp"

#include "core/WSKWaypoint.hpp"

namespace Waystrike {

void WSKWaypointArrow::Describe(Engine::TypeBuilder<WSKWaypointArrow>& type) {
  type.Field("thisTransform", &WSKWaypointArrow::thisTransform)
      .Field("targetWaypoint", &WSKWaypointArrow::targetWaypoint)
      .Field("isPickedup", &WSKWaypointArrow::isPickedup)
      .Field("pickupEffect", &WSKWaypointArrow::pickupEffect)
      .Field("lookAtCamera", &WSKWaypointArrow::lookAtCamera);
}
WAYSTRIKE_REGISTER(WSKWaypointArrow)

}  // namespace Waystrike
