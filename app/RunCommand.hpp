// `waystrike run`: a level headless, with scripted input, state dumps, a trace and a summary.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CliFwd.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

/// The options of a run; zero or empty means "not given".
struct RunOptions {
  std::string scene;
  Engine::ContentFolderList content;  // the game's own first; none: the command's default
  std::string input;
  bool bot = false;
  double botSkill = 1;     // 0 to 1, with --bot
  std::uint64_t runs = 0;  // with --bot: games to play for the balance report
  std::uint64_t frames = 0;
  double seconds = 0;
  double dt = 0;
  std::optional<std::uint64_t> seed;  // else the script's, else 0
  std::string screen;
  bool mobile = false;
  std::string settings;
  std::vector<std::uint64_t> dumpAt;
  std::string trace;
  std::string startAt;  // a waypoint to start the route at
};

/// Runs a level: dumps and the summary go to `out` as JSON lines, problems with the options
/// to `err`. Returns the exit code: 0, 1 when the scene cannot be loaded, 2 for bad options.
int RunLevel(const RunOptions& options, std::ostream& out, std::ostream& err);

/// Adds the subcommand; when it runs, its exit code goes to `exitCode`.
void AddRunCommand(CLI::App& parent, int& exitCode);

}  // namespace Waystrike::App
