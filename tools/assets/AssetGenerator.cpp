// waystrike_assets CONTENT: writes the demo's sprites, textures and sounds into the content folder. A
// file whose bytes are already right is left alone, so a build that changed nothing touches
// nothing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/assets/DemoAssets.hpp"

namespace fs = std::filesystem;

namespace {

bool Holds(const fs::path& file, const std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  return in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes;
}

/// Writes beside the file and renames it over, so that a reader never sees half a file.
bool Write(const fs::path& file, const std::string& bytes) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  const fs::path temporary = file.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
  }
  fs::rename(temporary, file, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: waystrike_assets CONTENT_FOLDER\n";
    return 2;
  }
  const fs::path content = argv[1];
  int written = 0;
  for (const auto& list : {Waystrike::Tools::DemoSprites(), Waystrike::Tools::DemoTextures(),
                          Waystrike::Tools::DemoSounds()}) {
    for (const Waystrike::Tools::GeneratedFile& file : list) {
      const fs::path path = content / file.path;
      if (Holds(path, file.bytes)) continue;
      if (!Write(path, file.bytes)) {
        std::cerr << "waystrike_assets: cannot write " << path.string() << '\n';
        return 1;
      }
      ++written;
    }
  }
  if (written > 0) std::cout << "waystrike_assets: wrote " << written << " file(s) into " << content.string() << '\n';
  return 0;
}
