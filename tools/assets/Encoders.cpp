// PNG through libpng's simplified writer, which writes no time stamp, so the bytes depend on the
// pixels alone.
#include <png.h>

#include <cstdint>
#include <stdexcept>

#include "tools/assets/DemoAssets.hpp"

namespace Waystrike::Tools {

std::string EncodePng(int width, int height, const std::vector<unsigned char>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only computes the size needed; the second call writes the file. A
  // row stride of 0 means tightly packed rows, so rgba must hold width * height * 4 bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("libpng: ") + image.message);
  }
  out.resize(size);
  png_image_free(&image);
  return out;
}

}  // namespace Waystrike::Tools
