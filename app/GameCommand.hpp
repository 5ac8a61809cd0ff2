// A game's own command: the kit's subcommands (play, run, check, map, schema, the bot) under the
// game's name, knowing every component type linked into the game's executable. `waystrike`
// itself is this with the kit's defaults (app/main.cpp).
#pragma once

#include <string>

#include "engine/files/ContentFolder.hpp"

namespace Waystrike::App {

struct GameInfo {
  std::string name = "waystrike";  // the command's name: in --help, --version and messages
  std::string title = "Waystrike";  // the window's title: "TITLE: SCENE"
  std::string version;              // --version prints "NAME VERSION"; empty: the kit's
  std::string description = "Waystrike: play, run, check and draw levels of the on-rails shooter kit";
  std::string settingsFolder = "waystrike";  // under the user's config folder
  /// The content folders when --content is not given, the game's own first (then, for a
  /// game on the installed kit, the kit's content, which holds its templates and products).
  Engine::ContentFolderList content = "content";
};

/// The game the command runs as (the kit's defaults until RunGameCommand).
const GameInfo& Game();

/// Parses the command line and runs the subcommand; returns the exit code (2 for a refused
/// option, as every subcommand documents).
int RunGameCommand(const GameInfo& game, int argc, char** argv);

}  // namespace Waystrike::App
