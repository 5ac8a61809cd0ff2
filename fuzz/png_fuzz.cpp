// PNG decoding of sprite pictures, as the front end draws them.
#include <cstdlib>

#include "engine/files/PngFile.hpp"
#include "fuzz/FuzzFiles.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Waystrike::Engine::RgbaImage image;
  std::string error;
  if (Waystrike::Engine::DecodePng(Waystrike::Fuzz::AsText(data, size), image, error) &&
      image.pixels.size() !=
          std::size_t{4} * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    std::abort();
  }
  return 0;
}
