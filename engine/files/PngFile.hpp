// Decoding PNG pictures (sprite images) to RGBA pixels with libpng: PNG only, and within limits
// on the file and the picture, so that a small hostile file cannot ask for gigabytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  ///< 4 bytes a pixel, rows from the top
};

struct PngLimits {
  static constexpr int kMaxSide = 16384;                  ///< pixels, as the largest GL textures
  static constexpr std::uint64_t kMaxPixels = 1u << 26;  ///< 256 MiB of RGBA
};

/// False with `error` saying what is wrong (the caller names the file).
bool DecodePng(std::string_view bytes, RgbaImage& image, std::string& error);

/// Reads and decodes a PNG file within the file-size limit for media.
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace Waystrike::Engine
