// Rect data of an interface element: where it sits inside its parent's rect (anchors,
// anchored position, pivot) and how big it is. Scale and rotation are the object's transform.
//
// In the parent's space the anchors mark a box (anchorMin..anchorMax as fractions of the
// parent rect); the element's size is that box's size plus `size`, and its pivot lies
// `anchoredPosition` pixels from the box's point at `pivot`. The object's local position is
// that pivot point, so under a screen canvas an element's world position is its pixel position.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

/// An axis-aligned rectangle, pixels or local units.
struct RectArea {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  Vector2 Size() const { return max - min; }
  Vector2 Center() const { return (min + max) * 0.5f; }
  /// Edges count as inside.
  bool Contains(Vector2 point) const;
  bool operator==(const RectArea&) const = default;
};

class Rect : public Component {
  WAYSTRIKE_COMPONENT(Rect, Component);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// Pivot offset from the anchor point, pixels. Written directly it takes effect at the end
  /// of the frame; SetAnchoredPosition moves the object at once.
  Vector2 anchoredPosition{0, 0};
  /// Size in pixels, added to the anchor box (so with anchors 0..1 a size of 0 fills the parent).
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  void SetAnchoredPosition(Vector2 position);
  /// Width and height, pixels.
  Vector2 Size() const { return LocalArea(ParentArea()).Size(); }
  /// The four corners in world space, counter-clockwise from the bottom-left.
  std::array<Vector3, 4> WorldCorners() const;
  /// The bounding box of the corners on the screen; meaningful under a screen canvas.
  RectArea ScreenRect() const;
  /// Whether the element, turned and scaled as it is, covers a screen pixel.
  bool Covers(Vector2 pixel) const;

  /// The rect of any object in its own space: a canvas that covers the screen has the screen,
  /// an element its rect with the pivot at the origin, any other object an empty rect there.
  static RectArea AreaOf(const Object& object);
  /// Places the object inside `parentArea` (its parent's rect) and returns its own rect. A
  /// move of the object by other code since the last placement is kept: it becomes the new
  /// anchored position, unless `anchoredPosition` was written as well. An object that carries
  /// a canvas is not moved.
  RectArea Place(const RectArea& parentArea);

  void OnCreated() override;
  void OnValueChanged() override;

 private:
  RectArea ParentArea() const;
  RectArea LocalArea(const RectArea& parentArea) const;
  Vector2 AnchorPoint(const RectArea& parentArea) const;
  bool CheckFinite();

  bool placed_ = false;
  Vector3 placedPosition_{0, 0, 0};
  Vector2 placedAnchoredPosition_{0, 0};
  bool reportedBadValue_ = false;
};

}  // namespace Waystrike::Engine
