// Uploads what the glTF reader made: one vertex array a primitive, one texture an image.
#include "engine/desktop/ModelCache.hpp"

#include <epoxy/gl.h>

#include <fmt/format.h>

#include <array>

#include "engine/desktop/GltfReader.hpp"
#include "engine/desktop/TextureCache.hpp"
#include "engine/files/ModelFile.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Engine {

ModelCache::ModelCache(ContentFolder content) : content_(std::move(content)) {
  // A single opaque white texel, made before any model loads because Load gives it to every part
  // whose material has no image.
  constexpr std::array<unsigned char, 4> kWhite{255, 255, 255, 255};
  white_ = TextureCache::Upload(1, 1, kWhite.data());
}

ModelCache::~ModelCache() {
  Clear();
  // Clear leaves the white texture alone, since it belongs to the cache and not to a model, so it
  // is deleted here.
  glDeleteTextures(1, &white_);
}

const ModelCache::Model* ModelCache::Get(const std::string& name) {
  auto found = models_.find(name);
  // A null result is stored too, so a broken file is read and logged once and not on each frame,
  // until Clear empties the map.
  if (found == models_.end()) found = models_.emplace(name, Load(name)).first;
  return found->second.get();
}

void ModelCache::Clear() {
  for (auto& [name, model] : models_) {
    if (model) Release(*model);
  }
  models_.clear();
}

std::unique_ptr<ModelCache::Model> ModelCache::Load(const std::string& name) {
  std::string error;
  std::optional<ModelData> data;
  if (std::optional<std::filesystem::path> file = ModelPath(content_, name, error)) {
    data = ReadGltf(content_, *file, error);
    // Only a failed read is wrapped with the file's path; when no path was found, the message from
    // ModelPath stands as it is.
    if (!data) error = fmt::format("model file \"{}\": {}", file->string(), error);
  }
  if (!data) {
    Log::Error("desktop: {}; the renderer's shape is drawn instead", error);
    return nullptr;
  }
  auto model = std::make_unique<Model>();
  std::vector<std::uint32_t>& textures = model->textures;
  for (const ModelImage& image : data->images) {
    const std::uint32_t texture = TextureCache::Upload(image.width, image.height, image.rgba.data());
    // glTF samplers repeat unless told otherwise.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Pushed in image order, so a part's image number is also its index here: image 2 is
    // textures[2].
    textures.push_back(texture);
  }
  for (const ModelPart& source : data->parts) {
    Part& part = model->parts.emplace_back();
    part.baseColor = source.baseColor;
    // A negative image number means no image. The white texture is not added to the model's own
    // list, so Release cannot delete it while other models use it.
    part.texture = source.image >= 0 ? textures[static_cast<std::size_t>(source.image)] : white_;
    part.mesh = GpuMesh::Upload(source.vertices, source.indices);
  }
  return model;
}

void ModelCache::Release(Model& model) {
  for (std::uint32_t texture : model.textures) glDeleteTextures(1, &texture);
  for (Part& part : model.parts) part.mesh.Release();
}

}  // namespace Waystrike::Engine
