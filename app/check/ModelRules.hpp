// Model rules: every Renderer's model read as the window reads it (structure, accessors,
// bounds, limits), once per file; its texture a file of the content folder.
#pragma once

#include "app/check/LevelRules.hpp"

namespace Waystrike::App::Check {

void CheckModels(const LevelView& level, const Engine::ContentFolder& folder, Findings& findings);

}  // namespace Waystrike::App::Check
