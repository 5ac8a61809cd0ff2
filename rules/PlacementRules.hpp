// Placement rules: what the view sees from a waypoint (each crossroads arrow inside the view)
// and where it goes (a cover point outside every collider).
#pragma once

#include "rules/LevelRules.hpp"

namespace Waystrike {
class WSKWaypointArrow;
}

namespace Waystrike::Rules {

/// Half the view's angles in degrees: across (the main camera's vertical field of view
/// widened to a 16:9 window) and up or down.
struct ViewAngles {
  float halfWide;
  float halfHigh;
};
ViewAngles ViewFrom(const WSKGameController& controller);

/// Where a copy of the arrow template is struck (its collider's centre, else its origin) when
/// the route places it at `here` facing `toward`.
Engine::Vector3 ArrowPoint(const WSKWaypointArrow& arrow, Engine::Vector3 here, Engine::Vector3 toward);

/// Whether the world point lies inside the collider's volume (its fields and its object's pose).
bool Inside(const Engine::Collider& collider, Engine::Vector3 point);

void CheckPlacement(const LevelView& level, Findings& findings);

}  // namespace Waystrike::Rules
