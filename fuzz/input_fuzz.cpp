// Input scripts: read and checked, then played into a world for the frames they name.
#include "app/InputScript.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Waystrike::Fuzz::FreshFolder() / "run.input.json";
  Waystrike::Fuzz::WriteFile(file, Waystrike::Fuzz::AsText(data, size));
  std::vector<std::string> errors;
  std::optional<Waystrike::App::InputScript> script = Waystrike::App::InputScript::Load(file, errors);
  if (!script) return 0;
  Waystrike::Engine::World world;
  for (std::uint64_t frame = 1; frame <= 8; ++frame) {
    script->Apply(world, frame);
    world.Step(script->FrameTime().value_or(1.0f / 60));
  }
  return 0;
}
