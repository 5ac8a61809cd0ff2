// Lays out the switched-on children of its object in a grid of equal cells. Filled by rows (the
// default), rows run from the top-left of the object's rect with as many cells a row as fit its
// width, so the grid grows and shrinks with its children. Filled by columns, columns run down
// from the top with as many cells a column as fit the rect's height, and the block of them is
// centred in the rect: a menu's column of buttons stands in one column on a tall screen and in
// two side by side on a short one (a phone held sideways). Children with a rect get the cell's
// size.
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

enum class GridFill { Rows, Columns };

constexpr std::array<std::string_view, 2> EnumNames(GridFill) { return {"rows", "columns"}; }

class GridLayout : public Component {
  WAYSTRIKE_COMPONENT(GridLayout, Component);

  Vector2 cellSize{100, 100};  ///< pixels
  Vector2 spacing{0, 0};       ///< pixels between cells
  GridFill fill = GridFill::Rows;

  /// Cells a row within a rect of `width` (at least 1).
  int Columns(float width) const;
  /// Cells a column within a rect of `height` (at least 1).
  int Rows(float height) const;
  /// Places the children inside `area`, the object's own rect; called by the layout pass.
  void Arrange(const RectArea& area);
  /// Lays the children out now instead of at the end of the frame.
  void Arrange() { Arrange(Rect::AreaOf(GetObject())); }

 private:
  bool CheckValues();
  /// The top-left corner of cell `index` of `count` inside `area`.
  Vector2 CellTopLeft(int index, int count, const RectArea& area) const;
  bool reportedBadValue_ = false;
};

}  // namespace Waystrike::Engine
