// The six planes of a camera's view, for leaving out what lies wholly outside it.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProjection);
  /// False only when the sphere at `centre` (world space) lies wholly outside a plane.
  bool Sees(Vector3 centre, float radius) const;
  /// The same for a mesh's own sphere (`centre`, `radius` in its space) placed by `model`,
  /// whose axes `scale` stretches.
  bool Sees(const glm::mat4& model, Vector3 scale, Vector3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(xyz, point) + w >= 0; xyz of length 1
};

}  // namespace Waystrike::Engine
