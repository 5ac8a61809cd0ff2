// `waystrike play`: a level in a desktop window, with live input and sound, and the level
// maker's tools: the debug overlay, recording for replay, live reload and window options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CliFwd.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

struct PlayOptions {
  std::string scene;
  Engine::ContentFolderList content;  // the game's own first; none: the command's default
  std::string window;    // "WxH"; empty for 1280x720
  bool fullscreen = false;
  bool noVsync = false;
  std::string inputMap;  // a JSON input map file; empty for the defaults
  bool mobile = false;
  std::string settings;  // empty: the user's config folder
  std::uint64_t seed = 0;
  int frames = 0;        // 0: until the window closes or the game quits
  double dt = 0;         // seconds each frame steps the world; 0: the clock's
  std::string screenshot;
  bool overlay = false;
  bool paused = false;
  std::string record;    // an input script to write
  bool watch = false;
  std::string trace;       // the event trace to write
  bool bot = false;        // the autoplay bot plays
  double botSkill = 1;     // 0 to 1
  std::string input;       // an input script to play
  std::string startAt;     // a waypoint to start the route at
};

/// Plays a level; returns the exit code (0, 1 when the scene or the window cannot be made, 2
/// when the input map file is wrong).
int PlayLevel(const PlayOptions& options);

/// Adds the subcommand; when it runs, its exit code goes to `exitCode`.
void AddPlayCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
