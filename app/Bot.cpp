// The autoplay bot: one view of the scene per frame, shared by the players' hands.
#include "app/Bot.hpp"

#include <deque>
#include <nlohmann/json.hpp>
#include <set>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

bool EndsRoute(const WSKWaypoint& waypoint) {
  return waypoint.nextWaypoint.empty() || !waypoint.nextWaypoint.front();
}

/// The fewest waypoints still to reach from `from` to an end of the route (breadth first).
int WaypointsToEnd(const WSKWaypoint& from) {
  std::deque<std::pair<const WSKWaypoint*, int>> queue{{&from, 0}};
  std::set<const WSKWaypoint*> seen{&from};
  while (!queue.empty()) {
    auto [waypoint, hops] = queue.front();
    queue.pop_front();
    if (EndsRoute(*waypoint)) return hops;
    for (const Ref<WSKWaypoint>& next : waypoint->nextWaypoint) {
      const WSKWaypoint* target = next.Get();
      if (target != nullptr && seen.insert(target).second) queue.emplace_back(target, hops + 1);
    }
  }
  return 0;
}

bool Shown(const Ref<Object>& canvas) { return canvas && canvas->ActiveInHierarchy(); }

}  // namespace

void Bot::Act(World& world, float frameTime) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  if (controller == nullptr) return;
  if (const WSKWaypoint* waypoint = controller->currentWaypoint.Get()) {
    const std::string& name = waypoint->GetObject().Name();
    if (visited_.empty() || visited_.back() != name) {
      visited_.push_back(name);
      remaining_ = WaypointsToEnd(*waypoint);
    }
  }
  const WSKPlayer* players[] = {controller->playerObject.Get(), controller->player2Object.Get()};
  const BotView view = LookAround(world, *controller);
  for (int number = 1; number <= 2; ++number) {
    const WSKPlayer* player = players[number - 1];
    if (player == nullptr) continue;
    while (static_cast<int>(players_.size()) < number) {
      const auto next = static_cast<std::uint64_t>(players_.size() + 1);
      players_.emplace_back(static_cast<int>(next), BotAim(options_.skill, options_.seed * 2 + next), options_.seed);
    }
    players_[number - 1].Act(world, *controller, *player, view, frameTime);
  }
}

bool Bot::GameDecided(const World& world) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  return controller != nullptr && controller->isGameOver &&
         (Shown(controller->victoryCanvas) || Shown(controller->gameOverCanvas));
}

Json Bot::Report(const World& world) const {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  Json accuracy = Json::array();
  double completion = 0;
  if (controller != nullptr) {
    for (const WSKPlayer* player : {controller->playerObject.Get(), controller->player2Object.Get()}) {
      if (player == nullptr) continue;
      accuracy.push_back(player->shotCount > 0 ? player->hitCount / player->shotCount : 0.0);
    }
    const bool won = controller->isGameOver && Shown(controller->victoryCanvas);
    const auto visited = static_cast<double>(visited_.size());
    completion = won ? 1.0 : visited > 0 ? (visited - 1) / (visited - 1 + remaining_) : 0.0;
  }
  return {{"seed", options_.seed},
          {"skill", options_.skill},
          {"completion", completion},
          {"waypoint", visited_.empty() ? Json(nullptr) : Json(visited_.back())},
          {"accuracy", std::move(accuracy)}};
}

}  // namespace Waystrike::App
