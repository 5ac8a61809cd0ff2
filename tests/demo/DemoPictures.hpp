// Shared by the demo's window tests: the window's size, where the screenshots are kept, a demo
// level played headless by the bot up to a moment, and pixel counts in a box of a screenshot.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/Bot.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {

constexpr int kDemoWidth = 1280;
constexpr int kDemoHeight = 720;

/// Kept in the build folder, to be looked at.
inline std::filesystem::path DemoPictures() {
  const auto folder = std::filesystem::path(WAYSTRIKE_BINARY).parent_path() / "demo-window";
  std::filesystem::create_directories(folder);
  return folder;
}

/// A demo-sized window of `frames` fixed steps whose last frame is written to `screenshot`.
inline Engine::DesktopOptions DemoShotOptions(const std::filesystem::path& screenshot, int frames) {
  Engine::DesktopOptions options = Engine::ShotOptions(screenshot, frames);
  options.width = kDemoWidth;
  options.height = kDemoHeight;
  options.content = DemoContent();
  return options;
}

constexpr float kDemoFrameTime = 1.0f / 60;

/// Loads a demo level into `world` as the window would show it.
inline bool LoadDemo(Engine::World& world, const std::string& level) {
  world.GetRandom().Seed(1);
  world.SetSceneSource(Engine::MakeSceneSource(DemoContentFolder()));
  world.SetScreenSize({kDemoWidth, kDemoHeight});
  return world.LoadSceneNow(level);
}

/// The bot plays headless, a fixed step a frame, until `reached` holds (true) or the frames run out.
inline bool BotPlaysUntil(Engine::World& world, App::Bot& bot, const std::function<bool()>& reached,
                          int frames = 8000) {
  for (int frame = 0; frame < frames; ++frame) {
    if (reached()) return true;
    bot.Act(world, kDemoFrameTime);
    world.Step(kDemoFrameTime);
  }
  return reached();
}

/// Pixels of `picture` inside the box (from the top-left, as the window counts) that `wanted` accepts.
inline int CountPixels(const Engine::Picture& picture, int left, int top, int width, int height,
                       const std::function<bool(Engine::Pixel)>& wanted) {
  int count = 0;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) count += wanted(picture.At(x, kDemoHeight - 1 - y)) ? 1 : 0;
  }
  return count;
}

}  // namespace Waystrike::Testing
