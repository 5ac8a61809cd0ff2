// Questions about the interface under the pointer, and scripted button clicks.
#pragma once

#include <string_view>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class Button;
class World;

namespace Ui {

/// True when the input pointer lies inside the screen rect of a shown image, button or text
/// (one that blocks the pointer) of a switched-on screen canvas.
bool PointerOverInterface(World& world);
/// The same for any point (a finger's), in pixels from the bottom left.
bool OverInterface(World& world, Vector2 pixel);
/// The button that a press at `pixel` reaches: the topmost element there that blocks the
/// pointer, or the nearest button above it (a button's label passes the press on). Null when
/// the press meets no button.
Button* ButtonAt(World& world, Vector2 pixel);
/// A press and release on the button at `path` ("GameCanvas/ButtonHide"). A missing object or
/// one without a button is an error log, a button that cannot be pressed now a warning;
/// false in those cases.
bool ClickButtonByPath(World& world, std::string_view path);

}  // namespace Ui
}  // namespace Waystrike::Engine
