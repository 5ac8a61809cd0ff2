// Shared by the window tests: a small window's options, its last frame read back as a picture,
// and a world whose main camera looks along +Z. The tests need a display (xvfb-run).
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/desktop/Desktop.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

constexpr int kShotWidth = 320;
constexpr int kShotHeight = 200;

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
  friend void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ")";
  }
};

/// A PNG file's pixels; At() counts from the bottom-left corner.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : pixels_(stbi_load(file.c_str(), &width_, &height_, &channels_, 3), stbi_image_free) {}
  bool Valid() const { return pixels_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Pixel At(int x, int y) const {
    const unsigned char* p = pixels_.get() + ((height_ - 1 - y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  /// Pixels that differ by more than `tolerance` in a channel.
  int DifferingPixels(const Picture& other, int tolerance) const {
    int count = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Pixel a = At(x, y), b = other.At(x, y);
        count += std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance;
      }
    }
    return count;
  }

 private:
  int width_ = 0, height_ = 0, channels_ = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels_;
};

/// A window of kShotWidth × kShotHeight that runs `frames` frames, keeps quiet and writes its
/// last frame to `screenshot`.
inline DesktopOptions ShotOptions(const std::filesystem::path& screenshot, int frames = 1) {
  DesktopOptions options;
  options.width = kShotWidth;
  options.height = kShotHeight;
  options.maxFrames = frames;
  // The same moment on every run, however loaded the machine is.
  options.frameTime = 1.0f / 60;
  options.audioDevice = "no sound in tests";
  options.vsync = false;
  options.screenshot = screenshot.string();
  return options;
}

/// Skips the test without a display to draw on.
#define WAYSTRIKE_NEEDS_DISPLAY()    \
  if (std::getenv("DISPLAY") == nullptr) \
  GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run to draw"

/// An element named `name` that fills the screen, under a screen canvas of its own.
inline Object& FullScreenElement(World& world, std::string name) {
  Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Object& element = world.CreateObject(std::move(name), &canvas);
  Rect& rect = element.AddComponent<Rect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.size = {0, 0};
  return element;
}

/// A world with the main camera at the origin looking along +Z; the log stays off standard error.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    Object& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  World world;
};

}  // namespace Waystrike::Engine
