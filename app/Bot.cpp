// The autoplay bot: one view of the scene per frame, shared by the players' hands.
#include "app/Bot.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

/// The current waypoint's place among its parent's children, from 0 to 1, as the end screen has it.
double Completion(const WSKWaypoint& waypoint) {
  // With five children, the third gives 2 / 4 = 0.5. An only child counts as complete, a waypoint
  // without a parent as 0.
  const Object* route = waypoint.GetObject().Parent();
  if (route == nullptr) return 0;
  const auto& children = route->Children();
  const auto place = std::find(children.begin(), children.end(), &waypoint.GetObject()) - children.begin();
  return children.size() < 2 ? 1.0 : static_cast<double>(place) / static_cast<double>(children.size() - 1);
}

bool Shown(const Ref<Object>& canvas) { return canvas && canvas->ActiveInHierarchy(); }

}  // namespace

// The branch is noted and the scene looked at once, before the players' turns, so both act on the
// same view.
void Bot::Act(World& world, float frameTime) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  if (controller == nullptr) return;
  const WSKPlayer* players[] = {controller->playerObject.Get(), controller->player2Object.Get()};
  NoteBranch(*controller);
  const BotView view = LookAround(world, *controller);
  for (int number = 1; number <= 2; ++number) {
    const WSKPlayer* player = players[number - 1];
    if (player == nullptr) continue;
    // Hands are made on first need and up to this number, so player 2 keeps the second place even
    // when player 1 is absent. Run seed 5 gives the aims seeds 11 and 12, seed 6 gives 13 and 14,
    // so neighbouring runs share none. Both players get the plain seed for the branch and so
    // favour the same arrow.
    while (static_cast<int>(players_.size()) < number) {
      const auto next = static_cast<std::uint64_t>(players_.size() + 1);
      players_.emplace_back(static_cast<int>(next), BotAim(options_.skill, options_.seed * 2 + next), options_.seed);
    }
    players_[number - 1].Act(world, *controller, *player, view, frameTime);
  }
}

void Bot::NoteBranch(const WSKGameController& controller) {
  const Ref<WSKWaypoint>& here = controller.currentWaypoint;
  if (here == lastWaypoint_) return;
  const WSKWaypoint* left = lastWaypoint_.Get();
  // Stored before the checks below, so that one move is looked at only once, whether or not it
  // counts as a branch.
  lastWaypoint_ = here;
  // The first waypoint has none before it, and one with fewer than two ways on offers no choice to
  // note.
  if (left == nullptr || !here || left->nextWaypoint.size() < 2) return;
  branches_.emplace_back(left->GetObject().Name(), here->GetObject().Name());
}

bool Bot::GameDecided(const World& world) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  // The game-over flag alone is not enough: one of the end canvases must also be showing.
  return controller != nullptr && controller->isGameOver &&
         (Shown(controller->victoryCanvas) || Shown(controller->gameOverCanvas));
}

Json Bot::Report(const World& world) const {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  Json accuracy = Json::array();
  const WSKWaypoint* waypoint = controller != nullptr ? controller->currentWaypoint.Get() : nullptr;
  if (controller != nullptr) {
    for (const WSKPlayer* player : {controller->playerObject.Get(), controller->player2Object.Get()}) {
      // An absent player gets no entry, so player 2 alone would stand first in the array.
      if (player == nullptr) continue;
      const double shots = player->shotCount, hits = player->hitCount;
      accuracy.push_back(shots > 0 ? hits / shots : 0.0);
    }
  }
  Json branches = Json::object();
  // A crossroads passed twice, or two of the same name, keeps only the last branch taken.
  for (const auto& [crossroads, branch] : branches_) branches[crossroads] = branch;
  return {{"seed", options_.seed},
          {"skill", options_.skill},
          {"completion", waypoint != nullptr ? Completion(*waypoint) : 0.0},
          {"waypoint", waypoint != nullptr ? Json(waypoint->GetObject().Name()) : Json(nullptr)},
          {"accuracy", std::move(accuracy)},
          {"branches", std::move(branches)}};
}

}  // namespace Waystrike::App
