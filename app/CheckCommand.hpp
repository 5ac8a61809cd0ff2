// `waystrike check FILE...`: loads level files, or scenes by name, without running them and
// reports every error, every content rule the components register, and what their
// value-changed hooks would fix.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CliFwd.hpp"
#include "rules/LevelCheck.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

/// Checks each file (a path ending in ".json") or scene name (in the `content` folders, else
/// "content") and writes one line per problem and a verdict per file to `out`; returns the
/// number of problems (errors and broken rules; value-changed fixes are notes).
int CheckFiles(const std::vector<std::string>& files, const Engine::ContentFolderList& content, std::ostream& out);

void AddCheckCommand(CLI::App& parent, int& exitCode);

/// How `check` writes the values its value-changed notes compare, for a checked world (the
/// level editor's live check takes it too).
std::function<Rules::FixWriter(const Engine::World& checked)> LevelFixWriter();

}  // namespace Waystrike::App
