// An interface text label.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// Names follow the enumerators' order, so the value indexes its name: MiddleCenter is 4, and entry
// 4 is "middleCenter". A new enumerator needs its name at the same position and a larger array
// size, or the later names shift.
constexpr std::array<std::string_view, 9> EnumNames(TextAlignment) {
  return {"upperLeft",  "upperCenter",  "upperRight", "middleLeft", "middleCenter",
          "middleRight", "lowerLeft", "lowerCenter", "lowerRight"};
}

class Text : public Component {
  WAYSTRIKE_COMPONENT(Text, Component);

  std::string text;
  int fontSize = 14;  ///< pixels
  Color color;
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Whether the label counts for the pointer-over-interface test.
  bool blocksPointer = true;
};

}  // namespace Waystrike::Engine
