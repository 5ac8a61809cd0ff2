/*
 * Tells a level argument that is a file from one that is a scene name, by the ".json" ending
 * alone. The validator checks an existing file or the form of a name, without looking in the
 * content folders. FindScene does that look-up, and lists the folders' scenes only after it has
 * failed, to extend the error with a suggestion.
 */
#include "app/SceneNames.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

#include "app/CommandOptions.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

namespace fs = std::filesystem;
using namespace Engine;

namespace {

constexpr std::string_view kSceneSuffix = ".scene.json";

/// The names of the folders' scenes, sorted.
std::vector<std::string> SceneNames(const ContentFolder& content) {
  std::vector<std::string> names;
  for (const fs::path& root : content.Roots()) {
    std::error_code error;
    // With the error_code overloads a folder that is missing or can't be read doesn't throw; its
    // listing ends and the next root is tried.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      const std::string file = it->path().filename().string();
      if (file.ends_with(kSceneSuffix)) names.push_back(file.substr(0, file.size() - kSceneSuffix.size()));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool IsSceneName(std::string_view level) { return !level.ends_with(".json"); }

std::optional<fs::path> FindScene(const ContentFolder& content, std::string_view name, std::string& error) {
  std::optional<fs::path> file = content.ScenePath(name, error);
  if (file) return file;
  const std::vector<std::string> names = SceneNames(content);
  const std::vector<std::string_view> candidates(names.begin(), names.end());
  error += DidYouMean(name, candidates);
  return std::nullopt;
}

CLI::Validator LevelFileOrScene() {
  const CLI::Validator existingFile = ExistingFile();
  return CLI::Validator(
      [existingFile](std::string& level) {
        // To CLI11 an empty string from a validator means the argument is accepted; other text is
        // the error.
        if (!IsSceneName(level)) return existingFile(level);
        return World::IsValidSceneName(level) ? std::string()
                                              : "expected a level file (*.scene.json, *.template.json) or a scene's "
                                                "name (letters, digits, '_' or '-'), found \"" + level + "\"";
      },
      "FILE");
}

}  // namespace Waystrike::App
