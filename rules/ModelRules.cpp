// Model rules. The window's own glTF reader does the reading, so the checker refuses exactly
// what the window would; a build without the window only finds the file. A texture must be a
// file of the content folder.
#include "rules/ModelRules.hpp"

#include <map>

#include "engine/files/ModelFile.hpp"
#include "engine/scene/Renderer.hpp"

#ifdef WAYSTRIKE_HAS_DESKTOP
#include "engine/desktop/GltfReader.hpp"
#endif

namespace Waystrike::Rules {

using namespace Engine;

namespace {

/// What is wrong with the model, "" when it reads.
std::string ModelProblem(const ContentFolder& folder, const std::string& model) {
  std::string error;
  const std::optional<std::filesystem::path> file = ModelPath(folder, model, error);
  if (!file) return error;
#ifdef WAYSTRIKE_HAS_DESKTOP
  if (!ReadGltf(folder, *file, error)) return error;
#endif
  return "";
}

}  // namespace

void CheckModels(const LevelView& level, const ContentFolder& folder, Findings& findings) {
  std::map<std::string, std::string> problems;  // by model: each file is read once
  for (const Renderer* renderer : level.All<Renderer>()) {
    if (renderer->model.empty()) continue;
    auto [known, fresh] = problems.try_emplace(renderer->model);
    if (fresh) known->second = ModelProblem(folder, renderer->model);
    if (!known->second.empty()) findings.Error(*renderer, "model", known->second);
  }
  for (const Renderer* renderer : level.All<Renderer>()) {
    std::string error;
    if (!renderer->texture.empty() && !folder.File(renderer->texture, "texture file", error)) {
      findings.Error(*renderer, "texture", error);
    }
  }
}

}  // namespace Waystrike::Rules
