// `waystrike edit SCENE`: the level editor in a window (editor/view), on the scene's file.
#pragma once

#include <string>

#include "app/CliFwd.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

struct EditOptions {
  std::string scene;
  Engine::ContentFolderList content;  // the game's own first; none: the command's default
  std::string window;  // "WxH"; empty for 1280x720
  bool noVsync = false;
  int frames = 0;      // 0: until the window closes
  double dt = 0;       // seconds each frame takes; 0: the clock's
  std::string screenshot;
  std::string input;   // an input script that drives the editor
};

/// Edits a level; returns the exit code (0, 1 when the scene or the window cannot be opened or
/// the screenshot not written, 2 when the input script is wrong).
int EditLevel(const EditOptions& options);

/// Adds the subcommand; when it runs, its exit code goes to `exitCode`.
void AddEditCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
