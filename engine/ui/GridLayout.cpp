/*
 * Computes a cell corner for each switched-on child and moves the child there. Arrange first
 * checks the values, then counts the active children, because the centring of a column fill
 * depends on the total, and walks them in child order. A child with a Rect has its anchors, size
 * and anchored position overwritten and is placed through Rect::Place; one without is centred on
 * its cell by its local position.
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
      .WAYSTRIKE_FIELD(fill)
      .Rule([](const GridLayout& grid, RuleReport& report) {
        if (!(grid.cellSize.x >= 0 && grid.cellSize.y >= 0)) {
          report.Add("cellSize", "a cell size must not be negative");
        }
      });
}

namespace {

/// Cells of `cell` with `gap` between them that fit in `length`: at least 1, and a rounding
/// error short of a whole one still counts.
int CellsWithin(float length, float cell, float gap) {
  // N cells need N - 1 gaps, so one gap is added to the length before dividing: 320 wide with
  // cells of 100 and gaps of 10 gives 330 / 110 = 3.
  const float step = cell + gap;
  // Zero cells or a negative gap can bring the step to zero or below, which must not reach the
  // division.
  if (step <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((length + gap) / step + 1e-4f)));
}

}  // namespace

int GridLayout::Columns(float width) const { return CellsWithin(width, cellSize.x, spacing.x); }

int GridLayout::Rows(float height) const { return CellsWithin(height, cellSize.y, spacing.y); }

Vector2 GridLayout::CellTopLeft(int index, int count, const RectArea& area) const {
  const Vector2 step = cellSize + spacing;
  if (fill == GridFill::Rows) {
    const int columns = Columns(area.Size().x);
    return {area.min.x + static_cast<float>(index % columns) * step.x,
            area.max.y - static_cast<float>(index / columns) * step.y};
  }
  // Rows are capped at the child count so that a short column is centred by its real height; the
  // inner maximum keeps the divisor below at 1 or more.
  const int rows = std::min(Rows(area.Size().y), std::max(count, 1));
  // Division rounded up: 5 children in 3 rows give 7 / 3 = 2 columns.
  const int columns = (count + rows - 1) / rows;
  // The last cell has no gap after it, so one spacing comes off each axis.
  const Vector2 block = Vector2{static_cast<float>(columns), static_cast<float>(rows)} * step - spacing;
  const Vector2 margin = (area.Size() - block) * 0.5f;
  return {area.min.x + margin.x + static_cast<float>(index / rows) * step.x,
          area.max.y - margin.y - static_cast<float>(index % rows) * step.y};
}

void GridLayout::Arrange(const RectArea& area) {
  if (!CheckValues()) return;
  const auto& children = GetObject().Children();
  const int count = static_cast<int>(std::count_if(children.begin(), children.end(),
                                                   [](const Object* child) { return child->ActiveSelf(); }));
  int index = 0;
  for (Object* child : children) {
    // Hidden children take no index, so they leave no hole in the grid.
    if (!child->ActiveSelf()) continue;
    const Vector2 cellTopLeft = CellTopLeft(index++, count, area);
    if (auto* rect = child->GetComponent<Rect>()) {
      // Anchored at the grid's top-left corner, so the anchored position is the cell's offset.
      rect->anchorMin = rect->anchorMax = {0, 1};
      rect->size = cellSize;
      // Goes from the cell's corner to the child's pivot: a centred pivot in a 100 x 40 cell adds
      // (50, -20), as y runs upwards.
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
  // Logs once per run of bad values; a valid pass clears the flag, so a later bad value is logged
  // again.
  if (!valid && !reportedBadValue_) {
    Log::Error("GridLayout on \"{}\": cell size ({}, {}) with spacing ({}, {}) cannot be laid out; cells must be "
               "finite and not negative",
               GetObject().Path(), cellSize.x, cellSize.y, spacing.x, spacing.y);
  }
  reportedBadValue_ = !valid;
  return valid;
}

WAYSTRIKE_REGISTER(GridLayout)

}  // namespace Waystrike::Engine
