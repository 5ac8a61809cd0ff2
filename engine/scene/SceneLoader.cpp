#include "engine/scene/SceneLoader.hpp"

#include <vector>

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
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
  Unload();
  active_ = sceneName;
  Build(builder);
  world_.Trace("scene loaded", {{"scene", sceneName}});
  return true;
}

void SceneLoader::Unload() {
  // Every leaving object gets its switched-off hooks before any of them is deleted. Objects
  // that those hooks create at the root belong to the old scene too and leave with it.
  std::vector<Object*> leaving;
  for (std::size_t next = 0;;) {
    for (Object* root : world_.roots_) {
      if (root != nullptr && !root->keptAcrossLoads_ && !root->removing_) leaving.push_back(root);
    }
    if (next == leaving.size()) break;
    for (; next < leaving.size(); ++next) {
      Object& root = *leaving[next];
      const bool wasOn = root.ActiveInHierarchy();
      root.removing_ = true;
      root.RefreshOnness();
      if (wasOn) Lifecycle::Deactivate(root);
    }
  }
  for (Object* root : leaving) world_.DeleteTree(*root, true);
  // Destroy requests made by those hooks for kept objects still hold.
  world_.RemoveDestroyed();
}

void SceneLoader::Build(const SceneBuilder& builder) {
  ++world_.buildDepth_;
  builder(world_);
  --world_.buildDepth_;
  std::vector<Object*> built = std::move(world_.builtRoots_);
  world_.builtRoots_.clear();
  for (Object* root : built) world_.Publish(*root);
}

}  // namespace Waystrike::Engine
