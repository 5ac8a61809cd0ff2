// Input map files (`play --input-map`): read and checked, then bound over the defaults.
#include "engine/desktop/InputMapFile.hpp"
#include "engine/scene/Input.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Waystrike::Fuzz::FreshFolder() / "keys.json";
  Waystrike::Fuzz::WriteFile(file, Waystrike::Fuzz::AsText(data, size));
  Waystrike::Engine::InputMap map = Waystrike::Engine::InputMap::Defaults();
  std::vector<std::string> errors;
  Waystrike::Engine::LoadInputMap(file, map, errors);
  return 0;
}
