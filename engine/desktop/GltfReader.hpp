// Reads a glTF 2.0 model (".gltf" with its buffers and images, or ".glb") into triangles ready
// to draw: every mesh of the model's scene with its node transforms applied, its normals and
// texture coordinates, and its material's base colour factor and texture. Files the model
// names must lie inside the content folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/ContentFolder.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

struct ModelVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;  // origin at the texture's top-left
};

/// RGBA, 8 bits a channel, rows from the top.
struct ModelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// One mesh primitive, in the model's own space and the engine's axes.
struct ModelPart {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // three a triangle
  Color baseColor{1, 1, 1, 1};
  int image = -1;  // into ModelData::images
};

struct ModelData {
  std::vector<ModelPart> parts;
  std::vector<ModelImage> images;
};

/// glTF's axes are right-handed, the engine's left-handed with the same up and forward: the
/// model is mirrored across X, so a model made facing +Z faces +Z here too.
/// Nothing, with `error` set, for a file that cannot be read or is not a model to draw.
std::optional<ModelData> ReadGltf(const ContentFolder& content, const std::filesystem::path& file,
                                  std::string& error);

}  // namespace Waystrike::Engine
