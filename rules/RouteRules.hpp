// The route as a graph: a first waypoint, every branch reaching the route's last stop, loops,
// stops the view never leaves, and waypoints nothing leads to.
#pragma once

#include "rules/LevelRules.hpp"

namespace Waystrike::Rules {

/// The stops the view goes on to from `waypoint`, as the route travels at run time: the first
/// next waypoint after enemies or without a crossroads arrow, every branch with one; empty at
/// an end and at a stop the view never leaves.
std::vector<const WSKWaypoint*> NextStops(const WSKWaypoint& waypoint, const WSKGameController& controller);

/// Whether the route offers arrows here: a crossroads without enemies, with the arrow template set.
bool OffersArrows(const WSKWaypoint& waypoint, const WSKGameController& controller);

/// The waypoints reachable from the first one, in the order the route first reaches them.
std::vector<const WSKWaypoint*> ReachedStops(const WSKGameController& controller);

void CheckRoute(const LevelView& level, Findings& findings);

}  // namespace Waystrike::Rules
