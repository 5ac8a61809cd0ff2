// The command line of `waystrike` and of a game's own command.
#include "app/GameCommand.hpp"

#include <CLI/CLI.hpp>

#include "app/CheckCommand.hpp"
#include "app/EditCommand.hpp"
#include "app/MapCommand.hpp"
#include "app/PlayCommand.hpp"
#include "app/RunCommand.hpp"
#include "app/SchemaCommand.hpp"
#include "engine/base/Version.hpp"

namespace Waystrike::App {

namespace {

GameInfo& CurrentGame() {
  static GameInfo game;
  return game;
}

}  // namespace

const GameInfo& Game() { return CurrentGame(); }

int RunGameCommand(const GameInfo& game, int argc, char** argv) {
  CurrentGame() = game;
  CLI::App app(game.description, game.name);
  app.set_version_flag("--version", game.name + " " + (game.version.empty() ? std::string(kKitVersion) : game.version));
  app.require_subcommand(1);
  int exitCode = 0;
  AddPlayCommand(app, exitCode);
  AddEditCommand(app, exitCode);
  AddRunCommand(app, exitCode);
  AddCheckCommand(app, exitCode);
  AddMapCommand(app, exitCode);
  AddSchemaCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with 0; every refused option is 2, as the docs promise.
    return app.exit(error) == 0 ? 0 : 2;
  }
  return exitCode;
}

}  // namespace Waystrike::App
