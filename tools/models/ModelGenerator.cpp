// waystrike_models FOLDER: writes the demo's models into FOLDER (content/models). The files are
// committed; scripts/make-models.sh runs this after a change, and a test checks they match.
#include <fstream>
#include <iostream>

#include "tools/models/DemoModels.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: waystrike_models FOLDER\n";
    return 2;
  }
  for (const Waystrike::Tools::DemoModel& each : Waystrike::Tools::DemoModels()) {
    const std::string file = std::string(argv[1]) + "/" + each.file;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << each.model.Gltf();
    if (!out) {
      std::cerr << "waystrike_models: cannot write \"" << file << "\"\n";
      return 1;
    }
    std::cout << file << '\n';
  }
  return 0;
}
