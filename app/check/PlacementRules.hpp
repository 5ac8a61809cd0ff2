// Placement rules: what the view sees from a waypoint (each crossroads arrow inside the view)
// and where it goes (a cover point outside every collider).
#pragma once

#include "app/check/LevelRules.hpp"

namespace Waystrike::App::Check {

/// Whether the world point lies inside the collider's volume (its fields and its object's pose).
bool Inside(const Engine::Collider& collider, Engine::Vector3 point);

void CheckPlacement(const LevelView& level, Findings& findings);

}  // namespace Waystrike::App::Check
