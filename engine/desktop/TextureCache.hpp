// GL textures made from PNG files, loaded once per file and kept while the front end runs.
// A file that cannot be read is reported once and draws as a plain white texture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace Waystrike::Engine {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// One opaque white pixel: tinted, it draws a flat colour.
  std::uint32_t White() const { return white_; }
  /// The picture in `file`, or White() when it cannot be read.
  std::uint32_t Get(const std::filesystem::path& file);
  /// Forgets every picture, so that each is read again when next asked for (the files changed).
  void Clear();

  /// A texture from RGBA pixels, rows from the top, smoothed when scaled; the caller deletes it.
  static std::uint32_t Upload(int width, int height, const unsigned char* rgba);

 private:
  std::uint32_t white_ = 0;
  std::map<std::filesystem::path, std::uint32_t> textures_;
};

}  // namespace Waystrike::Engine
