/*
 * Checks a sprite record and works out its image path and pixel size. The record fills width,
 * height and image; Prepare looks the image up in the content folder, has ReadPngSize supply a
 * missing size from the file's header, and only then tests the result. Every failure returns false
 * with the sprite's name in the error.
 */
#include "engine/ui/Sprite.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <fstream>

#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Engine {
namespace {

// The width and height sit in the IHDR chunk, which a PNG file must start with.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  // Just long enough for the size: 8 signature bytes, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20. A shorter file fails the read.
  std::array<unsigned char, 24> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return false;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return false;
  // PNG stores numbers high byte first, so 00 00 01 40 gives 256 + 64 = 320.
  auto bigEndian = [&header](std::size_t at) {
    return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
           std::uint32_t{header[at + 2]} << 8 | std::uint32_t{header[at + 3]};
  };
  width = static_cast<int>(bigEndian(16));
  height = static_cast<int>(bigEndian(20));
  return true;
}

}  // namespace

void Sprite::DescribeRecord(RecordBuilder<Sprite>& record) {
  record.WAYSTRIKE_FIELD(width).WAYSTRIKE_FIELD(height).WAYSTRIKE_FIELD(image);
}

bool Sprite::Prepare(const ContentFolder& content, std::string& error) {
  imagePath_.clear();
  if (!image.empty()) {
    std::optional<std::filesystem::path> file = content.File(image, "image file", error);
    if (!file) {
      error = fmt::format("sprite \"{}\": {}", name, error);
      return false;
    }
    if ((width == 0 || height == 0) && !ReadPngSize(*file, width, height)) {
      error = fmt::format("sprite \"{}\": \"{}\" is not a PNG file, so its size is unknown", name, image);
      return false;
    }
    imagePath_ = std::move(*file);
  }
  // Also catches header values too large for int, which turn negative in the cast.
  if (width < 1 || height < 1) {
    error = fmt::format("sprite \"{}\": size {}x{} pixels, expected width and height of at least 1{}", name,
                        width, height, image.empty() ? " (or an image file to read them from)" : "");
    return false;
  }
  return true;
}

WAYSTRIKE_REGISTER_ASSET(Sprite)

}  // namespace Waystrike::Engine
