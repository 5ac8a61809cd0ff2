// `--start-at WAYPOINT` of `run` and `play`: the level starts at a later stop of its route, so
// that a level maker tries the part being made without playing up to it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/World.hpp"

namespace Waystrike::App {

/// Makes the loaded level's route start at the waypoint named `waypoint` (its object's name,
/// or its path as dumps write it), before the first frame. False, with `error` naming the
/// closest waypoint ("did you mean"), when the level has no controller or no such waypoint.
bool StartAt(Engine::World& world, std::string_view waypoint, std::string& error);

/// The waypoint being played, followed frame by frame, so that a scene loaded again (a live
/// reload) starts where the player was rather than at the first waypoint.
class PlayedWaypoint {
 public:
  void Follow(const Engine::World& world);
  /// Starts the freshly loaded scene at the waypoint last followed, when it still has it.
  void RestartAt(Engine::World& world) const;

 private:
  std::string path_;
};

}  // namespace Waystrike::App
