/*
 * Deals the active children into cells from left to right and top to bottom. Arrange first
 * validates the values, then derives the column count from the area's width and places each child
 * by its running index. A child with a Rect is anchored and resized, while one without is only
 * moved to its cell's centre.
 */
#include "engine/ui/GridLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
  type.WAYSTRIKE_FIELD(cellSize)
      .WAYSTRIKE_FIELD(spacing)
      .Rule([](const GridLayout& grid, RuleReport& report) {
        // Written as a negation so that NaN, which fails each comparison, is reported too.
        if (!(grid.cellSize.x >= 0 && grid.cellSize.y >= 0)) {
          report.Add("cellSize", "a cell size must not be negative");
        }
      });
}

int GridLayout::Columns(float width) const {
  float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // The last cell in a row needs no spacing after it, hence the added spacing: width 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

void GridLayout::Arrange(const RectArea& area) {
  if (!CheckValues()) return;
  const int columns = Columns(area.Size().x);
  const Vector2 step = cellSize + spacing;
  int index = 0;
  for (Object* child : GetObject().Children()) {
    if (!child->ActiveSelf()) continue;
    // With 3 columns, index 4 is column 1 of row 1; y falls as rows advance.
    Vector2 cellTopLeft{area.min.x + static_cast<float>(index % columns) * step.x,
                        area.max.y - static_cast<float>(index / columns) * step.y};
    ++index;
    if (auto* rect = child->GetComponent<Rect>()) {
      // Anchored at the grid's top-left corner, so the anchored position is the cell's offset.
      rect->anchorMin = rect->anchorMax = {0, 1};
      rect->size = cellSize;
      // Moves from the cell's top-left corner to the child's pivot: a centred pivot in a 100x100
      // cell adds (50, -50).
      rect->anchoredPosition = cellTopLeft - Vector2{area.min.x, area.max.y} +
                               Vector2{rect->pivot.x, rect->pivot.y - 1} * cellSize;
      rect->Place(area);
    } else {
      Vector3 local = child->LocalPosition();
      Vector3 centre(cellTopLeft + Vector2{0.5f, -0.5f} * cellSize, local.z);
      if (centre != local) child->SetLocalPosition(centre);
    }
  }
}

bool GridLayout::CheckValues() {
  bool valid = std::isfinite(cellSize.x) && std::isfinite(cellSize.y) && std::isfinite(spacing.x) &&
               std::isfinite(spacing.y) && cellSize.x >= 0 && cellSize.y >= 0;
  if (!valid && !reportedBadValue_) {
    Log::Error("GridLayout on \"{}\": cell size ({}, {}) with spacing ({}, {}) cannot be laid out; cells must be "
               "finite and not negative",
               GetObject().Path(), cellSize.x, cellSize.y, spacing.x, spacing.y);
  }
  // Logs once per run of bad values; a valid pass rearms the message.
  reportedBadValue_ = !valid;
  return valid;
}

WAYSTRIKE_REGISTER(GridLayout)

}  // namespace Waystrike::Engine
