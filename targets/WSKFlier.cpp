// Flights of a flier inside its box.
#include "targets/WSKFlier.hpp"

namespace Waystrike {

using namespace Engine;

void WSKFlier::Describe(TypeBuilder<WSKFlier>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(initialPosition)
      .WAYSTRIKE_FIELD(flyingAreaCenter)
      .WAYSTRIKE_FIELD(flyingAreaSize)
      .WAYSTRIKE_FIELD(moveTarget)
      .WAYSTRIKE_FIELD(isMoving)
      .WAYSTRIKE_FIELD(moveDelayRange)
      .WAYSTRIKE_FIELD(moveDelayCount)
      .WAYSTRIKE_FIELD(moveSpeed);
}
WAYSTRIKE_REGISTER(WSKFlier)

}  // namespace Waystrike
