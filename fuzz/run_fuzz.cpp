// The level loader as `waystrike run` runs it: load, three frames with their hooks, two dumps
// and the summary.
#include <sstream>

#include "app/RunCommand.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Waystrike::Fuzz::FreshFolder();
  Waystrike::Fuzz::WriteLevelFiles(Waystrike::Fuzz::AsText(data, size), folder);
  Waystrike::App::RunOptions options;
  options.scene = "S";
  options.content = {folder.string()};
  options.frames = 3;
  options.dumpAt = {1, 3};
  std::ostringstream out, err;
  Waystrike::App::RunLevel(options, out, err);
  return 0;
}
