// The autoplay bot: plays a level through the inputs its players have, for headless runs and
// the window. It looks at the scene once a frame and hands each player's input to a BotPlayer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/BotPlayer.hpp"
#include "app/ValueWriter.hpp"
#include "engine/base/Ref.hpp"

namespace Waystrike {
class WSKWaypoint;
}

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
  /// { "seed", "skill", "completion", "waypoint", "accuracy": [per player], "branches" }: the
  /// completion as the end screen counts it (the current waypoint's place among its parent's
  /// children), the waypoint the game ended at (or stands at), and the branch the route took
  /// at each crossroads it passed, by the crossroads' name.
  Json Report(const Engine::World& world) const;

 private:
  /// Notes the branch when the route has just left a crossroads for one of its next waypoints.
  void NoteBranch(const WSKGameController& controller);

  BotOptions options_;
  std::vector<BotPlayer> players_;
  Engine::Ref<WSKWaypoint> lastWaypoint_;  ///< where the route stood last frame
  std::vector<std::pair<std::string, std::string>> branches_;  ///< crossroads and branch, in route order
};

}  // namespace Waystrike::App
