// Writes small glTF 2.0 models made of boxes: one node a box (placed by its node transform),
// one material a colour with an optional texture, and every buffer embedded, so that a model
// is one file. Output is the same byte for byte on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace Waystrike::Tools {

class GltfBuilder {
 public:
  /// A material of base colour `color`, times the image at `imageUri` when one is given
  /// (a file beside the model). Returns its index.
  int AddMaterial(std::string name, Engine::Color color, std::string imageUri = {});
  /// A box of `size` around its node's origin; the node sits at `centre`, turned by `rotation`
  /// (Euler degrees). Each face maps the whole texture.
  void AddBox(std::string name, Engine::Vector3 centre, Engine::Vector3 size, int material,
              Engine::Vector3 rotation = {0, 0, 0});

  /// The model as a .gltf file: JSON with its buffer as a base64 data address.
  std::string Gltf() const;
  /// The model as a .glb file: the JSON chunk, then the buffer as the binary chunk.
  std::vector<std::uint8_t> Glb() const;

 private:
  struct Material {
    std::string name;
    Engine::Color color;
    std::string imageUri;
  };
  struct Box {
    std::string name;
    Engine::Vector3 centre, size, rotation;
    int material;
  };
  /// The JSON text, with the buffer embedded or (for .glb) left to the binary chunk.
  std::string Document(bool embedBuffer) const;
  std::vector<std::uint8_t> Buffer() const;

  std::vector<Material> materials_;
  std::vector<Box> boxes_;
};

}  // namespace Waystrike::Tools
