// Interface rules: the controller's canvases and the children the players and the controller
// look up by name (docs/interface.md lists them).
#pragma once

#include "rules/LevelRules.hpp"

namespace Waystrike::Rules {

void CheckInterface(const LevelView& level, Findings& findings);

}  // namespace Waystrike::Rules
