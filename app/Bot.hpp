// The autoplay bot: plays a level through the inputs its players have, for headless runs and
// the window. It looks at the scene, hands each player's input to a BotPlayer, and keeps track
// of how far along the route the game got, for its report.
#pragma once

#include <cstdint>
#include <string>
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
  /// { "seed", "skill", "completion", "waypoint", "accuracy": [per player] }: completion is the
  /// part of the route behind the players (1 at victory), waypoint the one they stood at last.
  Json Report(const Engine::World& world) const;

 private:
  BotOptions options_;
  std::vector<BotPlayer> players_;
  std::vector<std::string> visited_;  ///< waypoints reached, by name, in order
  int remaining_ = 0;                 ///< waypoints from the last one reached to the route's end
};

}  // namespace Waystrike::App
