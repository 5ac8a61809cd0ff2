// Models on the GPU: each glTF file read once, on first use, and shared by every renderer that
// names it. A model that cannot be read is reported once (its file and the problem) and its
// renderers draw their shape instead.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/GpuMesh.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class ModelCache {
 public:
  struct Part {
    GpuMesh mesh;
    Color baseColor{1, 1, 1, 1};
    std::uint32_t texture = 0;  // the white texture when the material has none
  };
  struct Model {
    std::vector<Part> parts;
    std::vector<std::uint32_t> textures;  // shared by the parts
  };

  explicit ModelCache(ContentFolder content);
  ~ModelCache();
  ModelCache(const ModelCache&) = delete;
  ModelCache& operator=(const ModelCache&) = delete;

  /// The model named `name` ("models/grunt.gltf"), or null when it cannot be drawn.
  const Model* Get(const std::string& name);
  /// Forgets every model, so that each is read again when next drawn (the files changed).
  void Clear();
  std::uint32_t White() const { return white_; }

 private:
  std::unique_ptr<Model> Load(const std::string& name);
  void Release(Model& model);

  ContentFolder content_;
  std::uint32_t white_ = 0;
  std::map<std::string, std::unique_ptr<Model>> models_;  // null for a model that failed
};

}  // namespace Waystrike::Engine
