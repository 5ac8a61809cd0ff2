#include "engine/scene/SceneLoader.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

bool Refused(std::string_view name) {
  if (World::IsValidSceneName(name)) return false;
  Log::Error("scene name \"{}\" refused: a scene name uses only letters, digits, '_' and '-'", name);
  return true;
}

}  // namespace

void SceneLoader::Request(std::string_view name) {
  if (Refused(name)) return;
  pending_ = std::string(name);
  requested_ = true;
}

void SceneLoader::LoadRequested() {
  if (!requested_) return;
  requested_ = false;
  LoadNow(pending_);
}

bool SceneLoader::LoadNow(std::string_view name) {
  if (Refused(name)) return false;
  const std::string sceneName(name);
  SceneBuilder builder;
  std::string error = "no scene of that name is registered";
  if (auto found = scenes_.find(sceneName); found != scenes_.end()) {
    builder = found->second;
  } else if (source_) {
    builder = source_(sceneName, error);
  }
  if (!builder) {
    Log::Error("scene \"{}\" cannot be loaded: {}", sceneName, error);
    return false;
  }
  world_.UnloadScene();
  active_ = sceneName;
  world_.BuildScene(builder);
  world_.Trace("scene loaded", {{"scene", sceneName}});
  return true;
}

}  // namespace Waystrike::Engine
