// The root of an interface: a screen canvas covers the whole screen (origin bottom-left), a
// world canvas is placed in the scene like any object.
//
// A screen canvas lays its elements out in canvas units and is scaled to the screen: at a
// constant pixel size one unit is `scaleFactor` pixels; scaled with the screen, the canvas is
// laid out as if the screen were `referenceResolution` pixels, in width, in height or between
// (`matchWidthOrHeight`), or so that the whole reference fits (`expand`) or fills (`shrink`).
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

enum class CanvasMode { Screen, World };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

constexpr std::array<std::string_view, 2> EnumNames(CanvasMode) { return {"screen", "world"}; }
constexpr std::array<std::string_view, 2> EnumNames(CanvasScaleMode) {
  return {"constantPixelSize", "scaleWithScreenSize"};
}
constexpr std::array<std::string_view, 3> EnumNames(ScreenMatchMode) {
  return {"matchWidthOrHeight", "expand", "shrink"};
}

class Canvas : public Component {
  WAYSTRIKE_COMPONENT(Canvas, Component);

  CanvasMode mode = CanvasMode::Screen;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  /// Pixels per canvas unit at a constant pixel size; above 0.
  float scaleFactor = 1;
  /// The screen size the layout was made for, scaled with the screen; both above 0.
  Vector2 referenceResolution{1280, 720};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 follows the screen's width, 1 its height, between them a blend; 0 to 1.
  float matchWidthOrHeight = 0;
  /// Under the layout's minimum scale (a phone's thumb size), the canvas still keeps this many
  /// units of height, so that a tall column (a menu) stays whole on a phone held sideways,
  /// smaller than a thumb would like; 0 for none.
  float minimumHeight = 0;

  /// A screen canvas with no canvas above it: its rect is the whole screen in canvas units and
  /// the layout keeps it at the origin at its scale, so its elements' world positions are their
  /// pixel positions.
  bool CoversScreen() const;
  /// Pixels per canvas unit on a screen of `pixels`, at least the layout's minimum scale (a
  /// phone's floor) where `minimumHeight` leaves room for it; values out of range count as 1.
  float ScaleFor(Vector2 pixels) const;
  /// The nearest canvas on `object` or above it, enabled or not; null outside any canvas.
  static Canvas* Of(const Object& object);

  void OnCreated() override;

 private:
  float ScreenScaleFor(Vector2 pixels) const;
};

}  // namespace Waystrike::Engine
