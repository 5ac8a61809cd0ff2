// The scene pass's two ways of drawing one frame, for comparing them: batched with what lies
// outside the view left out, and every renderer by a call of its own with nothing left out.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/desktop/SceneRenderer.hpp"
#include "engine/desktop/Screenshot.hpp"
#include "engine/desktop/Window.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"

namespace Waystrike::Engine {

struct BatchingPictures {
  Picture batched, unbatched;
  int batchedDraws, unbatchedDraws;
};

/// Draws `world` both ways in a `width` × `height` window, keeping the pictures in `folder`
/// as `name`-batched.png and `name`-unbatched.png.
inline BatchingPictures DrawBothWays(World& world, const ContentFolder& content, const std::filesystem::path& folder,
                                     const std::string& name, int width, int height) {
  DesktopOptions options;
  options.width = width;
  options.height = height;
  options.resizable = false;
  options.vsync = false;
  const std::unique_ptr<Window> window = Window::Open(options);
  EXPECT_NE(window, nullptr);
  if (window == nullptr) return {Picture(""), Picture(""), 0, 0};
  std::filesystem::create_directories(folder);
  SceneRenderer scene(window->ShaderHeader(), content);
  const Vector2 pixels = window->PixelSize();
  const auto shoot = [&](bool batching, const std::string& file) {
    scene.SetBatching(batching);
    scene.Draw(world, pixels);
    EXPECT_TRUE(WriteScreenshot((folder / file).string(), pixels));
    return scene.DrawCalls();
  };
  const int batchedDraws = shoot(true, name + "-batched.png");
  const int unbatchedDraws = shoot(false, name + "-unbatched.png");
  return {Picture(folder / (name + "-batched.png")), Picture(folder / (name + "-unbatched.png")), batchedDraws,
          unbatchedDraws};
}

}  // namespace Waystrike::Engine
