// Model images through stb_image, which reads the formats glTF files use (and a few more).
#include "engine/desktop/GltfImage.hpp"

#include <fmt/format.h>
#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/files/PngFile.hpp"

namespace Waystrike::Engine {

// The encoded bytes land in the same field that DecodeModelImage later takes as its input, so the
// two must be used as a pair.
bool KeepEncodedImage(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                      int size, void*) {
  image->image.assign(bytes, bytes + size);
  image->as_is = true;  // encoded, as the file has it
  return true;
}

bool DecodeModelImage(const tinygltf::Image& image, ModelImage& rgba, std::string& error) {
  const auto* bytes = image.image.data();
  const int size = static_cast<int>(image.image.size());
  int width = 0, height = 0, channels = 0;
  // Only the header is parsed here, so the size is known before any pixels are allocated. The
  // empty test comes first and spares stb_image a buffer with nothing in it.
  if (image.image.empty() || stbi_info_from_memory(bytes, size, &width, &height, &channels) == 0) {
    error = "it is not a picture stb_image reads (PNG, JPEG, TGA, BMP, ...)";
    return false;
  }
  // The product is taken in 64 bits: 65536 x 65536 is 2^32, which would wrap to 0 in 32.
  if (width < 1 || height < 1 || width > PngLimits::kMaxSide || height > PngLimits::kMaxSide ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > PngLimits::kMaxPixels) {
    error = fmt::format("it is {} x {} pixels, more than the {} a side and {} in all an image may have", width,
                        height, PngLimits::kMaxSide, PngLimits::kMaxPixels);
    return false;
  }
  // The 4 asks for RGBA whatever the file holds, while channels receives the file's own number.
  // That is why the byte count below multiplies by 4 and not by channels: 2 x 3 pixels make 24
  // bytes.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes, size, &width, &height, &channels, 4),
                                                        stbi_image_free);
  if (!pixels) {
    error = fmt::format("it cannot be decoded: {}", stbi_failure_reason());
    return false;
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  rgba = {width, height, std::vector<std::uint8_t>(pixels.get(), pixels.get() + count)};
  return true;
}

}  // namespace Waystrike::Engine
