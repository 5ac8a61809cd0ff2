// GL read-back, turned upright (GL rows run from the bottom), saved by stb_image_write.
#include "engine/desktop/Screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.hpp"
#include "engine/files/FileReplacement.hpp"

namespace Waystrike::Engine {

bool WriteScreenshot(const std::string& file, Vector2 pixels) {
  const int width = static_cast<int>(pixels.x), height = static_cast<int>(pixels.y);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<unsigned char> rgba(row * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<unsigned char> upright(rgba.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(upright.data() + row * static_cast<std::size_t>(y),
                rgba.data() + row * static_cast<std::size_t>(height - 1 - y), row);
  }
  // The window is opaque whatever alpha the drawing left behind.
  for (std::size_t i = 3; i < upright.size(); i += 4) upright[i] = 255;
  // Encoded in memory: stb_image_write ignores the errors of writing a file itself.
  std::string png;
  const auto append = [](void* to, void* bytes, int size) { static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), static_cast<std::size_t>(size)); };
  if (stbi_write_png_to_func(append, &png, width, height, 4, upright.data(), static_cast<int>(row)) == 0) {
    Log::Error("desktop: screenshot \"{}\" could not be encoded", file);
    return false;
  }
  if (const std::string problem = ReplaceFile(file, png); !problem.empty()) {
    Log::Error("desktop: screenshot \"{}\" cannot be written: {}", file, problem);
    return false;
  }
  return true;
}

}  // namespace Waystrike::Engine
