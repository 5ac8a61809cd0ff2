// `waystrike play`: a level in a desktop window, with live input and sound.
#pragma once

#include <cstdint>
#include <string>

#include "app/CliFwd.hpp"

namespace Waystrike::App {

struct PlayOptions {
  std::string scene;
  std::string content = "content";
  std::string window;    // "WxH"; empty for 1280x720
  bool mobile = false;
  std::string settings;  // empty: the user's config folder
  std::uint64_t seed = 0;
  int frames = 0;        // 0: until the window closes or the game quits
  std::string screenshot;
};

/// Plays a level; returns the exit code (0, 1 when the scene or the window cannot be made).
int PlayLevel(const PlayOptions& options);

/// Adds the subcommand; when it runs, its exit code goes to `exitCode`.
void AddPlayCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
