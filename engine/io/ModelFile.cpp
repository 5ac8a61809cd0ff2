// Model names to files, confined to the content folder.
#include "engine/io/ModelFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace Waystrike::Engine {

// Accepts a model name only if it leads to a regular file under the content root. ModelPath checks
// the text of the name, then that the file exists, and last calls IsInsideContent, which resolves
// symbolic links in both paths before comparing them. A file system error there counts as outside.
bool IsInsideContent(const ContentFolder& content, const std::filesystem::path& file) {
  std::error_code code;
  const std::filesystem::path realRoot = std::filesystem::canonical(content.Root(), code);
  if (code) return false;
  const std::filesystem::path realFile = std::filesystem::canonical(file, code);
  if (code || !std::filesystem::is_regular_file(realFile, code)) return false;
  // Compares whole path components, so the root /data/content does not match /data/content2/a.glb.
  return std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end()).first == realRoot.end();
}

std::optional<std::filesystem::path> ModelPath(const ContentFolder& content, std::string_view model,
                                               std::string& error) {
  if (!ContentFolder::IsSafeRelativePath(model) || !(model.ends_with(".gltf") || model.ends_with(".glb"))) {
    error = fmt::format(
        "model \"{}\" is not valid: expected a .gltf or .glb file inside the content folder, such as "
        "\"models/grunt.gltf\"",
        model);
    return std::nullopt;
  }
  std::filesystem::path file = content.Root() / std::string(model);
  std::error_code code;
  // With the error code, a failed query reads as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(file, code)) {
    error = fmt::format("model file \"{}\" does not exist", file.string());
    return std::nullopt;
  }
  if (!IsInsideContent(content, file)) {
    error = fmt::format("model file \"{}\" lies outside the content folder \"{}\"", file.string(),
                        content.Root().string());
    return std::nullopt;
  }
  return file;
}

}  // namespace Waystrike::Engine
