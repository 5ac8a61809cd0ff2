// PNG decoding (engine/io/PngFile) and upload to GL.
#include "engine/desktop/TextureCache.hpp"

#include <epoxy/gl.h>

#include <array>

#include "engine/base/Log.hpp"
#include "engine/files/PngFile.hpp"

namespace Waystrike::Engine {

// Keeps one GL texture per file path, with a shared white texture standing in for unreadable
// files. The white texture is made here, before any lookup can need it, and outlives every Clear.
// A GL context must be current for the cache's whole life.
TextureCache::TextureCache() {
  constexpr std::array<unsigned char, 4> kWhite{255, 255, 255, 255};
  white_ = Upload(1, 1, kWhite.data());
}

TextureCache::~TextureCache() {
  Clear();
  glDeleteTextures(1, &white_);
}

void TextureCache::Clear() {
  for (const auto& [file, texture] : textures_) {
    // Several failed files may share white_, which White() also hands out, so it must survive.
    if (texture != white_) glDeleteTextures(1, &texture);
  }
  textures_.clear();
}

std::uint32_t TextureCache::Get(const std::filesystem::path& file) {
  if (const auto found = textures_.find(file); found != textures_.end()) return found->second;
  RgbaImage image;
  std::string error;
  std::uint32_t texture = white_;
  if (ReadPng(file, image, error))
    texture = Upload(image.width, image.height, image.pixels.data());
  else
    Log::Warning("desktop: image \"{}\" cannot be read ({}); it is drawn as its colour alone", file.string(), error);
  // Failures are stored too, so a bad file is not read or logged again until Clear.
  textures_.emplace(file, texture);
  return texture;
}

std::uint32_t TextureCache::Upload(int width, int height, const unsigned char* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace Waystrike::Engine
