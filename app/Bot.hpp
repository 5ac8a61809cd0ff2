// The autoplay bot: plays a level through the inputs its players have, for headless runs and
// the window. It looks at the scene once a frame and hands each player's input to a BotPlayer.
#pragma once

#include <cstdint>
#include <vector>

#include "app/BotPlayer.hpp"
#include "app/ValueWriter.hpp"

namespace Waystrike::App {

struct BotOptions {
  std::uint64_t seed = 0;
  double skill = 1;  ///< 0 to 1: aiming error and reaction delay shrink as it grows
};

class Bot {
 public:
  explicit Bot(BotOptions options) : options_(options) {}

  /// Sets the input of the frame about to be stepped with `frameTime` real seconds.
  void Act(Engine::World& world, float frameTime);
  /// True once the game has ended and its end screen shows: nothing is left to play.
  static bool GameDecided(const Engine::World& world);
  /// { "seed", "skill", "completion", "waypoint", "accuracy": [per player] }: the completion as
  /// the end screen counts it (the current waypoint's place among its parent's children), and
  /// the waypoint the game ended at (or stands at).
  Json Report(const Engine::World& world) const;

 private:
  BotOptions options_;
  std::vector<BotPlayer> players_;
};

}  // namespace Waystrike::App
