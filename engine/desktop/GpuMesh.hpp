// Triangles on the GPU: a vertex array with position, normal and texture coordinates, drawn
// with 32-bit indices as many instances at once, each with its own pose and colours. Shapes
// and models both draw through it.
#pragma once

#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/desktop/GltfReader.hpp"

namespace Waystrike::Engine {

/// What one drawn copy of a mesh carries (per-instance attributes 3–6 the model matrix, 7 the
/// colour, 8 the scale and the texture size, 9 the emission).
struct MeshInstance {
  glm::mat4 model{1};
  Color color{1, 1, 1, 1};
  Vector3 scale{1, 1, 1};
  float textureSize = 0;
  Vector3 emission{0, 0, 0};

  /// Placed at `position`, turned by `rotation`, then scaled by `scale` along its own axes.
  static MeshInstance Posed(Vector3 position, Quaternion rotation, Vector3 scale);
};

struct GpuMesh {
  std::uint32_t vertexArray = 0, vertices = 0, indices = 0;
  std::int32_t count = 0;
  /// A sphere around every vertex, in the mesh's own space.
  Vector3 centre{0, 0, 0};
  float radius = 0;

  /// Attributes 0 position, 1 normal, 2 texture coordinates.
  static GpuMesh Upload(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices);
  void Release();
  /// Draws `instances` instances whose records start `first` records into `buffer`, an array
  /// buffer of MeshInstance.
  void DrawInstances(std::uint32_t buffer, std::size_t first, std::int32_t instances) const;
};

}  // namespace Waystrike::Engine
