// The root of an interface: a screen canvas covers the whole screen in pixels (origin
// bottom-left), a world canvas is placed in the scene like any object.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

enum class CanvasMode { Screen, World };

constexpr std::array<std::string_view, 2> EnumNames(CanvasMode) { return {"screen", "world"}; }

class Canvas : public Component {
  WAYSTRIKE_COMPONENT(Canvas, Component);

  CanvasMode mode = CanvasMode::Screen;

  /// A screen canvas with no canvas above it: its rect is the whole screen and the layout keeps
  /// it at the origin, so its elements' world positions are their pixel positions.
  bool CoversScreen() const;
  /// The nearest canvas on `object` or above it, enabled or not; null outside any canvas.
  static Canvas* Of(const Object& object);

  void OnCreated() override;
};

}  // namespace Waystrike::Engine
