// The waystrike command: play, run, check, map and schema.
#include <CLI/CLI.hpp>

#include "app/CheckCommand.hpp"
#include "app/MapCommand.hpp"
#include "app/PlayCommand.hpp"
#include "app/RunCommand.hpp"
#include "app/SchemaCommand.hpp"
#include "engine/base/Version.hpp"

int main(int argc, char** argv) {
  CLI::App app("Waystrike: play, run, check and draw levels of the on-rails shooter kit", "waystrike");
  app.set_version_flag("--version", "waystrike " + std::string(Waystrike::kKitVersion));
  app.require_subcommand(1);
  int exitCode = 0;
  Waystrike::App::AddPlayCommand(app, exitCode);
  Waystrike::App::AddRunCommand(app, exitCode);
  Waystrike::App::AddCheckCommand(app, exitCode);
  Waystrike::App::AddMapCommand(app, exitCode);
  Waystrike::App::AddSchemaCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with 0; every refused option is 2, as the docs promise.
    return app.exit(error) == 0 ? 0 : 2;
  }
  return exitCode;
}
