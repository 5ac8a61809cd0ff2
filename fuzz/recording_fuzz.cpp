// Recordings as `play --record` writes them, replayed as `run --input` replays them: the header
// (frame time, seed, screen, frames, phone emulation) and the events, clicks on the buttons of a
// small menu included, for the first frames.
#include <sstream>

#include "app/RunCommand.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Waystrike::Fuzz::FreshFolder() / "run.input.json";
  Waystrike::Fuzz::WriteFile(file, Waystrike::Fuzz::AsText(data, size));
  Waystrike::App::RunOptions options;
  options.scene = "Menu";
  options.content = WAYSTRIKE_SOURCE_DIR "/tests/data/presentation";
  options.input = file.string();
  options.frames = 12;  // the recording's own count could be a hundred million
  options.dumpAt = {12};
  std::ostringstream out, err;
  Waystrike::App::RunLevel(options, out, err);
  return 0;
}
