// Input map files for the window (`waystrike play --input-map FILE`): a JSON object that gives
// any input name its own list of controls, replacing its default bindings, such as
// { "Fire1": ["key:space", "mouse:left"], "Horizontal": ["key:l|key:j"] }.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Waystrike::Engine {

class InputMap;

/// Reads `file` into `map`. Every problem is listed in `errors` as "FILE at POINTER: ...", and
/// then the map is left as it was. Names the defaults do not know are bound too, with a warning
/// when they look like a misspelt default.
bool LoadInputMap(const std::filesystem::path& file, InputMap& map, std::vector<std::string>& errors);

}  // namespace Waystrike::Engine
