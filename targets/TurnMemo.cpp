#include "targets/TurnMemo.hpp"

#include <cstring>

namespace Waystrike {

using namespace Engine;

namespace {

/// Bits, not values: the sign of a zero can change a look rotation, and a NaN never matches.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

}  // namespace

void TurnMemo::Turn(Object& turned, const Object& target, bool level) {
  // A target may move and come back, or only turn (a camera): its position itself is compared.
  const ChangeVersion parentVersion = ParentVersion(turned);
  const Vector3 point = target.Position();
  const bool holds = StillAfter(turned, level, parentVersion) && SameBits(point, point_);
  target_ = target.SelfHandle();
  targetVersion_ = target.WorldVersion();
  point_ = point;
  if (holds) return;
  Vector3 direction = point - turned.Position();
  if (level) direction.y = 0;
  if (glm::dot(direction, direction) > Math::kEpsilon * Math::kEpsilon) {
    if (!SameBits(direction, direction_)) {
      direction_ = direction;
      look_ = Math::LookRotation(direction);
    }
    turned.SetRotation(look_);
  }
  object_ = turned.SelfHandle();
  level_ = level;
  ownVersion_ = turned.TransformVersion();
  parentVersion_ = parentVersion;
}

}  // namespace Waystrike
