// The random roll and size of a bullet hole, and its shrinking.
#include "targets/WSKBulletHole.hpp"

#include <algorithm>

#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

void WSKBulletHole::Describe(TypeBuilder<WSKBulletHole>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(rotationRange)
      .WAYSTRIKE_FIELD(scaleRange)
      .WAYSTRIKE_FIELD(scaleOutDelay)
      .WAYSTRIKE_FIELD(scaleOutSpeed);
}
WAYSTRIKE_REGISTER(WSKBulletHole)

void WSKBulletHole::Start() {
  Object& hole = GetObject();
  thisTransform = &hole;
  Random& random = GetWorld().GetRandom();
  hole.SetLocalEulerAngles({0, 0, random.Range(rotationRange.x, rotationRange.y)});
  hole.SetLocalScale(hole.LocalScale() * random.Range(scaleRange.x, scaleRange.y));
  StartRoutine(ScaleOut());
}

Routine WSKBulletHole::ScaleOut() {
  co_await Wait::ScaledSeconds(scaleOutDelay);
  const Time& time = GetWorld().GetTime();
  Object& hole = GetObject();
  while (hole.LocalScale().x > 0) {
    // Interpolating toward the zero vector keeps the direction: the scale is only multiplied.
    const float t = std::clamp(scaleOutSpeed * time.DeltaTime(), 0.0f, 1.0f);
    hole.SetLocalScale(hole.LocalScale() * (1 - t));
    const float frame = time.DeltaTime();
    co_await Wait::ScaledSeconds(frame);
  }
}

}  // namespace Waystrike
