// libpng's simplified reader turns every PNG colour type and depth into 8-bit RGBA; the
// picture's size is checked between reading the header and decoding the pixels.
#include "engine/files/PngFile.hpp"

#include <fmt/format.h>
#include <png.h>

#include "engine/files/FileBytes.hpp"

namespace Waystrike::Engine {

// Decodes a PNG held in memory into a caller's RgbaImage, or reads the file first and then does
// the same. The header is read first, then the size is checked, then the pixel buffer is
// allocated, so a refused size costs no pixel memory. `image` is written after the last step that
// can fail, so a failed decode leaves it as it was.
bool DecodePng(std::string_view bytes, RgbaImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
    error = fmt::format("not a readable PNG file ({})", png.message);
    return false;
  }
  // Widened before multiplying, as two 32-bit sides could overflow a 32-bit product.
  const std::uint64_t pixels = std::uint64_t{png.width} * png.height;
  // Both limits matter: 16384x16384 passes the side check but has four times kMaxPixels, while
  // 8192x8192 just fits.
  if (png.width > PngLimits::kMaxSide || png.height > PngLimits::kMaxSide || pixels > PngLimits::kMaxPixels) {
    error = fmt::format("a picture of {}x{} pixels is larger than the limit ({} on a side, {} pixels)", png.width,
                        png.height, PngLimits::kMaxSide, PngLimits::kMaxPixels);
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
    error = fmt::format("a damaged PNG file ({})", png.message);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(rgba);
  return true;
}

bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
  const std::optional<std::string> bytes = ReadFileBytes(file, FileLimits::kMediaBytes, error);
  return bytes && DecodePng(*bytes, image, error);
}

}  // namespace Waystrike::Engine
