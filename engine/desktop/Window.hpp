// The desktop window with its OpenGL context: OpenGL 3.3 core where the driver has it,
// OpenGL ES 3.0 otherwise. Shaders are written for both and take the version line from here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.hpp"

struct SDL_Window;

namespace Waystrike::Engine {

struct DesktopOptions;

class Window {
 public:
  /// A window and context, or null with an error log naming what failed.
  static std::unique_ptr<Window> Open(const DesktopOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetTitle(const std::string& title);
  /// Covers the display at its own size, or goes back to the window it was.
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const;
  /// Size in window coordinates, and in drawable pixels.
  Vector2 Size() const;
  Vector2 PixelSize() const;
  /// The first line of every shader.
  const std::string& ShaderHeader() const { return shaderHeader_; }
  /// Shows the frame drawn; with vsync, waits for the display (or a short while, when it cannot).
  void Present();
  SDL_Window* Handle() const { return window_; }
  void* Context() const { return context_; }
  /// Puts text on the system clipboard.
  static void SetClipboard(const std::string& text);

 private:
  Window(SDL_Window* window, void* context, std::string shaderHeader, bool vsync);
  SDL_Window* window_;
  void* context_;
  std::string shaderHeader_;
  bool paced_;          // frames wait for the display, or at least kShortestFrame
  bool synced_ = false;  // the display does the waiting
  std::uint64_t lastPresent_ = 0;
  Vector2 windowed_{1280, 720};  // the window's size before it went full screen
};

}  // namespace Waystrike::Engine
