// Lays out the switched-on children of its object in a grid of equal cells: rows from the
// top-left of the object's rect, as many cells a row as fit its width, so the grid grows and
// shrinks with its children. Children with a rect get the cell's size.
#pragma once

#include "engine/scene/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

class GridLayout : public Component {
  WAYSTRIKE_COMPONENT(GridLayout, Component);

  Vector2 cellSize{100, 100};  ///< pixels
  Vector2 spacing{0, 0};       ///< pixels between cells

  /// Cells a row within a rect of `width` (at least 1).
  int Columns(float width) const;
  /// Places the children inside `area`, the object's own rect; called by the layout pass.
  void Arrange(const RectArea& area);
  /// Lays the children out now instead of at the end of the frame.
  void Arrange() { Arrange(Rect::AreaOf(GetObject())); }

 private:
  bool CheckValues();
  bool reportedBadValue_ = false;
};

}  // namespace Waystrike::Engine
