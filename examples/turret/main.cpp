// turret: the kit's commands as this game's own. Its component (components/Turret.cpp) is
// linked whole (waystrike_components in CMakeLists.txt), so it registers itself like the kit's.
#include "waystrike/app/GameCommand.hpp"

int main(int argc, char** argv) {
  Waystrike::App::GameInfo game;
  game.name = "turret";
  game.title = "Turret";
  game.version = TURRET_VERSION;
  game.description = "Turret: an example game on the Waystrike kit";
  game.settingsFolder = "waystrike-turret";
  // The game's own content first, then the kit's (its templates, sprites, sounds and screens).
  game.content = {TURRET_CONTENT, WAYSTRIKE_CONTENT};
  return Waystrike::App::RunGameCommand(game, argc, argv);
}
