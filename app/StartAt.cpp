// The controller's start-up places the players at its first waypoint and arrives there, so
// naming another one before the first frame is the whole of a later start.
#include "app/StartAt.hpp"

#include <fmt/format.h>

#include <vector>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/scene/NameKeys.hpp"

namespace Waystrike::App {

using namespace Engine;

bool StartAt(World& world, std::string_view waypoint, std::string& error) {
  WSKGameController* controller = world.FindFirst<WSKGameController>();
  if (controller == nullptr) {
    error = "the scene has no game controller, so no route to start on";
    return false;
  }
  std::vector<std::string> names;
  for (WSKWaypoint* stop : world.FindAll<WSKWaypoint>()) {
    const Object& object = stop->GetObject();
    std::string path = KeyedPath(object);
    if (object.Name() == waypoint || path == waypoint) {
      controller->currentWaypoint = stop;
      return true;
    }
    names.push_back(object.Name());
    names.push_back(std::move(path));
  }
  const std::vector<std::string_view> candidates(names.begin(), names.end());
  error = fmt::format("the scene has no waypoint \"{}\"{}", waypoint, DidYouMean(waypoint, candidates));
  return false;
}

void PlayedWaypoint::Follow(const World& world) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  const WSKWaypoint* waypoint = controller ? controller->currentWaypoint.Get() : nullptr;
  if (waypoint != nullptr) path_ = KeyedPath(waypoint->GetObject());
}

void PlayedWaypoint::RestartAt(World& world) const {
  std::string gone;  // a waypoint the edit removed: the level starts at its first one
  if (!path_.empty()) StartAt(world, path_, gone);
}

}  // namespace Waystrike::App
