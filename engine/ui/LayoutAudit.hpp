// A look at an interface as laid out on one screen size, for the level checks and the tests:
// texts and buttons that leave the screen, texts that spill out of their own rect, and texts or
// buttons that overlap where neither holds the other (a button and its label overlap by design).
// Every element counts, switched on or not, since each may show at some moment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

class Text;
class World;

struct LayoutFault {
  std::string element;  // its path
  std::string other;    // the element it overlaps; empty for the other faults
  std::string what;
};

/// Where a text's glyphs lie in a box of `box` units (origin at its bottom-left); nothing when
/// it draws none. Measuring needs a font, which the interface model does not hold.
using TextBounds = std::function<std::optional<RectArea>(const Text& text, Vector2 box)>;

/// Lays out `world`'s interface for a screen of `screen` pixels and returns what does not fit;
/// without `textBounds` texts are taken to fit their rects. The world's screen size is left at
/// `screen`.
std::vector<LayoutFault> AuditLayout(World& world, Vector2 screen, const TextBounds& textBounds);

}  // namespace Waystrike::Engine
