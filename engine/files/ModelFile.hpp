// Where a Renderer's model lives: a glTF file (".gltf" with its buffers and images, or ".glb")
// named by its path inside the content folder ("models/grunt.gltf"). The front end that draws
// it and the level checker that reports a missing one both resolve it here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Engine {

/// The model's file, or nothing with `error` saying why (a bad name, a file that does not
/// exist, or one that lies outside the content folder once links are resolved).
std::optional<std::filesystem::path> ModelPath(const ContentFolder& content, std::string_view model,
                                               std::string& error);

/// True when `file` (a path as the model's folder and a name in it make it) is a file the
/// content folder's rule lets a level name; the check for the buffers and images of a model.
bool IsInsideContent(const ContentFolder& content, const std::filesystem::path& file);

}  // namespace Waystrike::Engine
