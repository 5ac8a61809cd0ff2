// The triangles of the primitive shapes a Renderer draws, in the object's own space:
// cube 1×1×1, sphere of diameter 1, capsule 2 high and 1 wide along Y, plane 10×10 facing up,
// quad 1×1 facing the −Z side (a camera looking along +Z sees its front), cylinder 1 high and 1
// wide along Y with flat caps. Each face of a box,
// the plane, the quad and each cap map a whole texture; the sphere, capsule and cylinder's side
// wrap one around them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/scene/Renderer.hpp"

namespace Waystrike::Engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv{0, 0};  ///< origin at the texture's top-left
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  /// Three a triangle.
  std::vector<std::uint16_t> indices;

  static PrimitiveMesh Build(PrimitiveShape shape);
};

}  // namespace Waystrike::Engine
