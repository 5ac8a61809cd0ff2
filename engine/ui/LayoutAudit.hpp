// A look at an interface as laid out on one screen size, for the level checks and the tests:
// texts and buttons that leave the screen, texts that spill out of their own rect, and texts or
// buttons that overlap where neither holds the other (a button and its label overlap by design).
// Every element counts, switched on or not, since each may show at some moment.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

class Text;
class World;

/// A screen the game is made for; on a phone's (`pixelRatio` above 0) the front end holds every
/// canvas at a thumb's size, the ratio times the layout's phone floor.
struct CheckedScreen {
  std::string_view name;
  Vector2 pixels;
  float pixelRatio = 0;
};
/// Desktop windows, and windows of a phone's shape.
inline constexpr std::array<CheckedScreen, 5> kCheckedScreens{{{"800x600", {800, 600}},
                                                               {"1280x720", {1280, 720}},
                                                               {"1920x1080", {1920, 1080}},
                                                               {"390x844", {390, 844}},
                                                               {"844x390", {844, 390}}}};
/// A phone upright and on its side, 390 x 844 points at a pixel ratio of 3.
inline constexpr std::array<CheckedScreen, 2> kPhoneScreens{{{"phone 390x844 at 3x", {1170, 2532}, 3},
                                                             {"phone 844x390 at 3x", {2532, 1170}, 3}}};

struct LayoutFault {
  const Object* element;
  const Object* other;  // the element it overlaps; null for the other faults
  std::string what;     // "leaves the screen at (x, y)..(x, y)", "overlaps \"Path\"", ...
};

/// Where a text's glyphs lie in a box of `box` units (origin at its bottom-left); nothing when
/// it draws none. Measuring needs a font, which the interface model does not hold.
using TextBounds = std::function<std::optional<RectArea>(const Text& text, Vector2 box)>;

/// Lays out `world`'s interface for a screen of `screen` pixels and returns what does not fit;
/// without `textBounds` texts are taken to fit their rects. The world's screen size is left at
/// `screen`, and the layout's minimum scale at the screen's.
std::vector<LayoutFault> AuditLayout(World& world, const CheckedScreen& screen, const TextBounds& textBounds);

}  // namespace Waystrike::Engine
