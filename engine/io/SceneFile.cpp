// The public face of the level loader: check a file completely, then build it.
#include "engine/io/SceneFile.hpp"

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/base/PrintableText.hpp"
#include "engine/io/Builder.hpp"
#include "engine/io/Loader.hpp"
#include "engine/io/SourcePlace.hpp"

namespace Waystrike::Engine {

// Holds the outcome of checking a level and builds it into a World on demand. The Loader fills the
// Data, which is kept only when no error was found, so Build has something to work on only after a
// check without errors. Data is shared: copies of a SceneFile and the results of Build hold the
// same loaded level.
struct SceneFile::Data {
  LevelLoad::LoadedLevel level;
};

std::string LoadError::ToString() const {
  SourcePlaces places;
  return ToString(places);
}

std::string LoadError::ToString(SourcePlaces& places) const {
  // Names and values a file gives may hold anything: the line says so, it does not act on it.
  return PrintableText(pointer.empty() ? fmt::format("{}: {}", file, message)
                                       : fmt::format("{}: {}", places.Label(file, pointer), message));
}

SceneFile SceneFile::Load(const ContentFolder& content, const std::filesystem::path& file, const LoadLimits& limits) {
  return Load(content, file, nullptr, limits);
}

SceneFile SceneFile::LoadText(const ContentFolder& content, const std::filesystem::path& file, std::string_view text,
                              const LoadLimits& limits) {
  return Load(content, file, &text, limits);
}

SceneFile SceneFile::Load(const ContentFolder& content, const std::filesystem::path& file, const std::string_view* text,
                          const LoadLimits& limits) {
  auto data = std::make_shared<Data>();
  LevelLoad::Loader loader(content, limits, data->level);
  loader.LoadMain(file, text);
  SceneFile scene;
  scene.errors_ = loader.Errors().Take();
  scene.sceneName_ = data->level.sceneName;
  // The name was copied above because `data` is given away here. With errors the half-filled level
  // is dropped, and Build then returns an empty result.
  if (scene.errors_.empty()) scene.data_ = std::move(data);
  return scene;
}

SceneFile SceneFile::LoadScene(const ContentFolder& content, std::string_view name, const LoadLimits& limits) {
  std::string error;
  std::optional<std::filesystem::path> file = content.ScenePath(name, error);
  if (file) return Load(content, *file, limits);
  SceneFile scene;
  // No file was found to blame, so the error names the content folder, with an empty pointer for
  // the whole of it.
  scene.errors_.push_back({content.Root().string(), "", error});
  return scene;
}

std::string SceneFile::ErrorText() const {
  std::string text;
  SourcePlaces places;
  for (const LoadError& error : errors_) {
    if (!text.empty()) text += '\n';
    text += error.ToString(places);
  }
  return text;
}

BuildResult SceneFile::Build(World& world, bool publish) const {
  if (!data_) return {};
  BuildResult result = LevelLoad::Builder(world, data_->level).BuildMain();
  // The component reports view texts inside the loaded level, so the result shares ownership and
  // stays readable after the SceneFile is gone.
  result.files = data_;
  if (publish) {
    // Publishing starts only after the whole level is built, so objects created by the same build
    // already exist when the first root goes in.
    for (Object* root : result.roots) world.Publish(*root);
  }
  return result;
}

SceneSource MakeSceneSource(ContentFolder content, LoadLimits limits) {
  return [content = std::move(content), limits](std::string_view name, std::string& error) -> SceneBuilder {
    SceneFile scene = SceneFile::LoadScene(content, name, limits);
    if (!scene.Ok()) {
      // Every error goes to the log; the world reports the first with the refusal.
      SourcePlaces places;
      for (const LoadError& each : scene.Errors()) Log::Error("{}", each.ToString(places));
      error = fmt::format("{} error(s) in the scene's files, the first: {}", scene.Errors().size(),
                          scene.Errors().front().ToString(places));
      return {};
    }
    // The returned builder owns the checked scene, so it can run later without reading the files
    // again.
    return [scene = std::move(scene)](World& world) { scene.Build(world); };
  };
}

}  // namespace Waystrike::Engine
