// The settings reader: read a file, change a value, write it, and read back what was written.
#include <cstdlib>

#include "engine/settings/Settings.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Waystrike::Fuzz::FreshFolder() / "settings.json";
  Waystrike::Fuzz::WriteFile(file, Waystrike::Fuzz::AsText(data, size));
  Waystrike::Engine::Settings settings(file);
  if (!settings.Problem().empty()) std::abort();  // a regular file is always usable or set aside
  settings.SetFloat("MusicVolume", 0.5f);
  settings.Flush();
  const Waystrike::Engine::Settings reread(file);
  // What was written reads back the same, whatever the file held before.
  if (reread.GetFloat("MusicVolume", -1) != 0.5f || !reread.Problem().empty()) std::abort();
  return 0;
}
