// Triangles on the GPU: a vertex array with position, normal and texture coordinates, drawn
// with 32-bit indices. Shapes and models both draw through it.
#pragma once

#include <cstdint>
#include <span>

#include "engine/desktop/GltfReader.hpp"

namespace Waystrike::Engine {

struct GpuMesh {
  std::uint32_t vertexArray = 0, vertices = 0, indices = 0;
  std::int32_t count = 0;

  /// Attributes 0 position, 1 normal, 2 texture coordinates.
  static GpuMesh Upload(std::span<const ModelVertex> vertices, std::span<const std::uint32_t> indices);
  void Release();
  void Draw() const;
};

}  // namespace Waystrike::Engine
