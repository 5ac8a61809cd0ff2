// Interface rules: the controller's canvases and the children the players and the controller
// look up by name (docs/interface.md lists them).
#pragma once

#include "app/check/LevelRules.hpp"

namespace Waystrike::App::Check {

void CheckInterface(const LevelView& level, Findings& findings);

}  // namespace Waystrike::App::Check
