// Levels named on the command line: a file (a path ending in ".json") or a scene by its name in
// the content folder, with the closest scene's name when none has that name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/CliFwd.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

/// Whether the argument names a scene rather than a file.
bool IsSceneName(std::string_view level);

/// The scene's file in the content folders; nothing, with `error` naming the closest scene of
/// the folders ("did you mean"), when there is none by that name.
std::optional<std::filesystem::path> FindScene(const Engine::ContentFolder& content, std::string_view name,
                                               std::string& error);

/// Accepts an existing level file, or a scene's name.
CLI::Validator LevelFileOrScene();

}  // namespace Waystrike::App
