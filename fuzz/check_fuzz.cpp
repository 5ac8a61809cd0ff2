// The level loader as `waystrike check` runs it: a scene with its templates and asset files,
// all split from one input, loaded, built without hooks and checked.
#include <sstream>

#include "app/CheckCommand.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Waystrike::Fuzz::FreshFolder();
  Waystrike::Fuzz::WriteLevelFiles(Waystrike::Fuzz::AsText(data, size), folder);
  std::ostringstream out;
  Waystrike::App::CheckFiles({(folder / "S.scene.json").string()}, {folder.string()}, out);
  return 0;
}
