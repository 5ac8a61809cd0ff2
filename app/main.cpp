// The waystrike command: play, run, check, map and schema, with the kit's own components.
#include <filesystem>

#include "app/GameCommand.hpp"

int main(int argc, char** argv) {
  Waystrike::App::GameInfo kit;
#ifdef WAYSTRIKE_GENERATED_CONTENT
  // Run from a build: the demo's generated sprites, textures and sounds lie in the build's own
  // content folder, a layer after content/ (an installed kit has them in its one content folder).
  std::error_code error;
  if (std::filesystem::is_directory(WAYSTRIKE_GENERATED_CONTENT, error)) kit.content.emplace_back(WAYSTRIKE_GENERATED_CONTENT);
#endif
  return Waystrike::App::RunGameCommand(kit, argc, argv);
}
