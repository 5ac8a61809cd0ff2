// Walks along a path of points with pauses, and draws the path in the editor.
#include "targets/WSKEnemyPath.hpp"

#include "engine/scene/Marks.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

namespace {
// Alternates pauses and walks. While isMoving is false, OnFrame counts moveDelayCount down, picks
// the next point and starts MoveToTarget, which moves the object over the following frames and
// clears isMoving on arrival. The flag keeps OnFrame from starting a second walk during the first.
constexpr float kArrival = 0.5f;  // units
}

void WSKEnemyPath::Describe(TypeBuilder<WSKEnemyPath>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(initialPosition)
      .WAYSTRIKE_FIELD(pathPoints)
      .WAYSTRIKE_FIELD(currentPathPoint)
      .WAYSTRIKE_FIELD(moveSpeed)
      .WAYSTRIKE_FIELD(loopPath)
      .WAYSTRIKE_FIELD(pingpongPath)
      .WAYSTRIKE_FIELD(moveDirection)
      .WAYSTRIKE_FIELD(moveDelayRange)
      .WAYSTRIKE_FIELD(moveDelayCount)
      .WAYSTRIKE_FIELD(isMoving)
      .WAYSTRIKE_FIELD(index);
}
WAYSTRIKE_REGISTER(WSKEnemyPath)

void WSKEnemyPath::OnSwitchedOn() { isMoving = false; }

void WSKEnemyPath::Start() {
  thisTransform = &GetObject();
  initialPosition = GetObject().Position();
}

void WSKEnemyPath::OnFrame() {
  if (pathPoints.empty() || isMoving) return;
  moveDelayCount -= GetWorld().GetTime().DeltaTime();
  if (moveDelayCount > 0) return;
  const int last = static_cast<int>(pathPoints.size()) - 1;
  // The index advances before it is used: with three points and a start at 0, the walks go to 1,
  // 2, then 0.
  currentPathPoint = currentPathPoint < last ? currentPathPoint + 1 : 0;
  const Object* point = pathPoints[currentPathPoint].Get();
  if (point == nullptr) return;  // an empty slot is passed over on the next frame
  // Where the point is now: a point that moves later does not change this walk.
  const Vector3 target = point->Position();
  StartRoutine(MoveToTarget(target));
  Object& self = GetObject();
  self.FaceToward(target);
  // Drawn at departure but spent only after arrival, because OnFrame returns early while isMoving
  // is set; a long walk does not eat into the pause.
  moveDelayCount = GetWorld().GetRandom().Range(moveDelayRange.x, moveDelayRange.y);
}

Routine WSKEnemyPath::MoveToTarget(Vector3 moveTarget) {
  isMoving = true;
  Object& self = GetObject();
  while (glm::distance(self.Position(), moveTarget) > kArrival) {
    const float frame = GetWorld().GetTime().DeltaTime();
    co_await Wait::ScaledSeconds(frame);
    // Read again after the wait, so the step fits the current frame: 10 units per second over 0.02
    // seconds gives 0.2 units.
    const float step = moveSpeed * GetWorld().GetTime().DeltaTime();
    self.SetPosition(Math::MoveTowards(self.Position(), moveTarget, step));
  }
  isMoving = false;
}

void WSKEnemyPath::OnDrawMarks(Marks& marks) const {
  std::vector<Vector3> points;
  for (const Ref<Object>& point : pathPoints) {
    if (const Object* node = point.Get()) points.push_back(node->Position());
  }
  if (points.empty()) return;
  marks.SetColor(MarkColors::kMagenta);
  // Empty slots were left out above, so a line joins the points on either side of one.
  for (std::size_t i = 1; i < points.size(); ++i) marks.Line(points[i - 1], points[i]);
  if (loopPath && points.size() > 1) marks.Line(points.back(), points.front());
  marks.SetColor(MarkColors::kWhite);
  marks.Line(GetObject().Position(), points.front());
}

}  // namespace Waystrike
