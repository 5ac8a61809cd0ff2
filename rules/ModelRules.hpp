// Model rules: every Renderer's model read as the window reads it (structure, accessors,
// bounds, limits), once per file; its texture a file of the content folder.
#pragma once

#include "rules/LevelRules.hpp"

namespace Waystrike::Rules {

void CheckModels(const LevelView& level, const Engine::ContentFolder& folder, Findings& findings);

}  // namespace Waystrike::Rules
