// Flights of a flier inside its box, and the box drawn in the editor.
#include "targets/WSKFlier.hpp"

#include <algorithm>

#include "engine/scene/Marks.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

namespace {
constexpr float kArrival = 0.5f;  // units
}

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

void WSKFlier::OnSwitchedOn() { isMoving = false; }

void WSKFlier::Start() {
  thisTransform = &GetObject();
  initialPosition = GetObject().Position();
  flyingAreaCenter += GetObject().Position();
  centreInWorld_ = true;
  StartRoutine(MoveToTarget(flyingAreaCenter));
}

void WSKFlier::OnFrame() {
  if (isMoving) return;
  moveDelayCount -= GetWorld().GetTime().DeltaTime();
  if (moveDelayCount > 0) return;
  Random& random = GetWorld().GetRandom();
  const Vector3 half = flyingAreaSize * 0.5f;
  // Drawn one after another, x, y, z, so that a seed gives the same flights.
  const float x = random.Range(-half.x, half.x);
  const float y = random.Range(-half.y, half.y);
  const float z = random.Range(-half.z, half.z);
  StartRoutine(MoveToTarget(flyingAreaCenter + Vector3(x, y, z)));
  moveDelayCount = random.Range(moveDelayRange.x, moveDelayRange.y);
}

Routine WSKFlier::MoveToTarget(Vector3 moveTarget) {
  isMoving = true;
  Object& self = GetObject();
  while (glm::distance(self.Position(), moveTarget) > kArrival) {
    const float frame = GetWorld().GetTime().DeltaTime();
    co_await Wait::ScaledSeconds(frame);
    // Along the straight line, so that a flight between two places in the box stays in it.
    const float t = std::clamp(GetWorld().GetTime().DeltaTime() * moveSpeed, 0.0f, 1.0f);
    self.SetPosition(Math::Lerp(self.Position(), moveTarget, t));
  }
  isMoving = false;
}

void WSKFlier::OnDrawMarks(Marks& marks) const {
  const Vector3 centre = centreInWorld_ ? flyingAreaCenter : GetObject().Position() + flyingAreaCenter;
  marks.SetColor(MarkColors::kMagenta);
  marks.WireBox(centre, flyingAreaSize);
  marks.SetColor(MarkColors::kWhite);
  marks.Line(GetObject().Position(), centre);
}

}  // namespace Waystrike
