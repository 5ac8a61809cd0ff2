#include "engine/desktop/ViewFrustum.hpp"

#include <algorithm>
#include <cmath>

namespace Waystrike::Engine {

// A point is seen when -w <= x, y, z <= w in clip space: each plane is the last row of the
// matrix plus or minus one of the others.
ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
  const glm::mat4 rows = glm::transpose(viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = rows[3] + rows[axis];
    planes_[axis * 2 + 1] = rows[3] - rows[axis];
  }
  for (glm::vec4& plane : planes_) plane /= glm::length(Vector3(plane));
}

bool ViewFrustum::Sees(Vector3 centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(Vector3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

bool ViewFrustum::Sees(const glm::mat4& model, Vector3 scale, Vector3 centre, float radius) const {
  const Vector3 stretch = glm::abs(scale);
  return Sees(Vector3(model * glm::vec4(centre, 1)), radius * std::max({stretch.x, stretch.y, stretch.z}));
}

}  // namespace Waystrike::Engine
