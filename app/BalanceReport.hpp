// The balance report of `waystrike run LEVEL --bot --runs N`: the bot plays the level N times
// and the table tells how often it won, its mean score and accuracy, and where it lost.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ValueWriter.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {
class WSKWaypoint;
}

namespace Waystrike::App {

/// One game's figures, read from its summary line (with the bot's report).
struct BalanceRun {
  std::uint64_t seed = 0;
  std::string outcome;  ///< "victory", "game over" or "running"
  double score = 0;     ///< all players together
  double shots = 0;
  double hits = 0;
  std::string waypoint;  ///< where the game ended
  std::vector<std::string> reached;  ///< the waypoints reached, by name, in order
  /// The branch taken at each crossroads passed, by the crossroads' name.
  std::vector<std::pair<std::string, std::string>> branches;
  static BalanceRun FromSummary(const Json& summary);
};

/// Follows the route of one game, frame by frame, for the report's rates.
class RouteLog {
 public:
  /// Notes an arrival at a new waypoint since the last call.
  void Follow(const Engine::World& world);
  void WriteTo(BalanceRun& run) const;

 private:
  const WSKWaypoint* at_ = nullptr;
  std::vector<std::string> reached_;
};

/// Writes the report as Markdown tables: the results, the branches taken at each crossroads,
/// and the waypoints where games were lost, as a share of the games that reached them.
void WriteBalanceReport(std::ostream& out, const std::string& scene, double skill, const std::vector<BalanceRun>& runs);

}  // namespace Waystrike::App
