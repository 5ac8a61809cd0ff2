// The window's player for the start menu's attract mode: the autoplay bot plays the demo level
// the menu started, until a device is used or the end screen has shown for a few seconds; then
// the menu returns.
#pragma once

#include <cstdint>
#include <optional>

#include "app/Bot.hpp"

namespace Waystrike::App {

class AttractDemo {
 public:
  static constexpr float kEndScreenSeconds = 6;

  /// Tells the world's attract mode that a player is there; each demo's bot is seeded from
  /// `seed` on.
  AttractDemo(Engine::World& world, std::uint64_t seed);

  /// After each frame, with the real length of the next one: ends the demo when the frame just
  /// played saw a device used, else sets the bot's input for the next frame.
  void AfterFrame(float frameTime);

 private:
  Engine::World& world_;
  std::uint64_t seed_;
  int demo_ = 0;  // the demo the bot plays
  std::optional<Bot> bot_;
  float endShown_ = 0;
};

}  // namespace Waystrike::App
