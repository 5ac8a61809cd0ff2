// Enemy rules: each enemy listed at one waypoint, and attacks that can happen (an attack type,
// its animator state, the state's ExecuteAttack event, a muzzle for a projectile).
#pragma once

#include "rules/LevelRules.hpp"

namespace Waystrike::Rules {

void CheckEnemies(const LevelView& level, Findings& findings);

}  // namespace Waystrike::Rules
