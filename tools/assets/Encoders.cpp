// PNG through libpng's simplified writer and WAV by hand: neither writes a time stamp,
// so the bytes depend on the pixels and samples alone.
#include <png.h>

#include <cstdint>
#include <stdexcept>

#include "tools/assets/DemoAssets.hpp"

namespace Waystrike::Tools {

namespace {

// Writes the lowest `bytes` bytes of the value, least significant first, as RIFF needs: 0x1234 in
// 2 bytes becomes 34 12.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

}  // namespace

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

std::string EncodeWav(int sampleRate, const std::vector<short>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes a second: 22050 samples of 2 bytes give 44100.
  Put(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (short sample : samples) Put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace Waystrike::Tools
