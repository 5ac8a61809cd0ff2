// What a pad's maker prints on its buttons: "CROSS" on a PlayStation pad where an Xbox pad has
// "A", "L1" where it has "LB".
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace Waystrike::Engine {

/// The label of a pad button by SDL's name for it ("a", "leftshoulder", "start"), in capitals;
/// a button without a label of its own reads as its name.
std::string PadButtonLabel(SDL_GameControllerType type, std::string_view button);

}  // namespace Waystrike::Engine
