// Model names to files, through the content folder's one rule for the files a level names.
#include "engine/files/ModelFile.hpp"

#include <fmt/format.h>

namespace Waystrike::Engine {

bool IsInsideContent(const ContentFolder& content, const std::filesystem::path& file) {
  // Checked in the folder it lies in: a same-named file of another folder must not vouch for it.
  for (const std::filesystem::path& root : content.Roots()) {
    const ContentFolder folder(root);
    const std::string relative = folder.RelativePath(file);
    std::string error;
    if (!relative.empty()) return folder.File(relative, "model file", error).has_value();
  }
  return false;
}

std::optional<std::filesystem::path> ModelPath(const ContentFolder& content, std::string_view model,
                                               std::string& error) {
  // The suffix test is case-sensitive, so "grunt.GLB" is refused before the folder is consulted.
  if (!(model.ends_with(".gltf") || model.ends_with(".glb"))) {
    error = fmt::format(
        "model \"{}\" is not valid: expected a .gltf or .glb file inside the content folder, such as "
        "\"models/grunt.gltf\"",
        model);
    return std::nullopt;
  }
  return content.File(model, "model file", error);
}

}  // namespace Waystrike::Engine
