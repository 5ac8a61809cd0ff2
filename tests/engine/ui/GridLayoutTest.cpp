// Grid layout: cells in rows across the grid's width, or in columns down its height centred in
// it, following its switched-on children.
#include "engine/ui/GridLayout.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "tests/engine/ui/UiScene.hpp"

namespace Waystrike::Testing {
namespace {

// Compares where a 400×300 grid puts its children with positions that CellCentre works out
// separately. A test adds, hides or removes children, or alters the grid, lets a layout pass run,
// and only then reads positions. Cells are filled in child order, so the lists given to
// ExpectCells must hold just the shown icons, in that order.
class GridLayoutTest : public ::testing::Test {
 protected:
  // A 400×300 grid in the top-left corner: 100×50 cells with 10 pixels between them make
  // three columns.
  GridLayoutTest() : grid(scene.Element("AmmoGrid", {{0, 1}, {0, 1}, {0, 0}, {400, 300}, {0, 1}})) {
    layout.cellSize = {100, 50};
    layout.spacing = {10, 10};
  }

  Object& AddIcon() {
    // The icon starts at 20×20, so taking on the cell's 100×50 is a visible change.
    return scene.Element("Ammo", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {20, 20}, {.5f, .5f}}, &grid);
  }

  /// Centre of cell `index` in screen pixels.
  static Vector3 CellCentre(int index) {
    // Columns are 100 + 10 = 110 apart and rows 50 + 10 = 60, counted down from the top at 720.
    // Index 4 is column 1 of row 1, which gives (160, 635).
    return {static_cast<float>(index % 3) * 110 + 50, 720 - static_cast<float>(index / 3) * 60 - 25, 0};
  }

  void ExpectCells(const std::vector<Object*>& icons) {
    for (std::size_t i = 0; i < icons.size(); ++i) {
      EXPECT_EQ(icons[i]->Position(), CellCentre(static_cast<int>(i))) << "icon " << i;
    }
  }

  UiScene scene;
  Object& grid;
  GridLayout& layout = grid.AddComponent<GridLayout>();
};

TEST_F(GridLayoutTest, TwelveCellsFillRowsAcrossTheWidth) {
  std::vector<Object*> icons;
  for (int i = 0; i < 12; ++i) icons.push_back(&AddIcon());
  scene.world.Step(UiScene::kFrame);
  // Three cells need 3 × 100 + 2 × 10 = 320 pixels; a fourth would need 430, more than the 400
  // there are.
  EXPECT_EQ(layout.Columns(400), 3);
  ExpectCells(icons);
  EXPECT_EQ(icons[11]->Position(), (Vector3{270, 515, 0})) << "four rows of three";
  EXPECT_EQ(icons[0]->GetComponent<Rect>()->Size(), (Vector2{100, 50})) << "children take the cell's size";
}

TEST_F(GridLayoutTest, GrowsAndShrinksWithItsChildren) {
  std::vector<Object*> icons;
  for (int i = 0; i < 12; ++i) icons.push_back(&AddIcon());
  scene.world.Step(UiScene::kFrame);

  icons.push_back(&AddIcon());
  scene.world.Step(UiScene::kFrame);
  EXPECT_EQ(icons[12]->Position(), CellCentre(12)) << "a thirteenth icon opens a fifth row";

  icons[4]->SetActive(false);  // a switched-off child leaves its cell
  scene.world.Step(UiScene::kFrame);
  // A copy is thinned out, so the hidden icon keeps its place in the full list until it is
  // switched on again.
  std::vector<Object*> shown = icons;
  shown.erase(shown.begin() + 4);
  ExpectCells(shown);

  scene.world.Destroy(*icons[0]);
  scene.world.Step(UiScene::kFrame);
  shown.erase(shown.begin());
  ExpectCells(shown);

  icons[4]->SetActive(true);
  scene.world.Step(UiScene::kFrame);
  // The destroyed icon's pointer is dropped without being read. The icon switched back on returns
  // to its old place among the others, now index 3, at (50, 635).
  icons.erase(icons.begin());
  ExpectCells(icons);
}

TEST_F(GridLayoutTest, NarrowGridKeepsOneColumnAndPlainChildrenSitAtCellCentres) {
  // Not even one 100-pixel cell fits into 50, yet one column remains. The centres are then 25 and
  // 85 pixels below the top, at 695 and 635.
  grid.GetComponent<Rect>()->size = {50, 300};
  Object& plain = scene.world.CreateObject("Plain", &grid);
  Object& second = scene.world.CreateObject("Second", &grid);
  scene.LayOut();
  EXPECT_EQ(plain.Position(), (Vector3{50, 695, 0}));
  EXPECT_EQ(second.Position(), (Vector3{50, 635, 0}));
}

// A menu's eight buttons, filled by columns into a grid that stretches with the screen's height
// (the canvas's 720 pixels less 100 above and below): one column while eight rows fit, two
// side by side (the first four down the left one) once they do not, three for a third of the
// height; each block centred in the grid's rect.
TEST_F(GridLayoutTest, FilledByColumnsAMenuWrapsIntoMoreColumnsWhereTheHeightIsShort) {
  layout.fill = GridFill::Columns;
  layout.cellSize = {300, 50};
  Rect& rect = *grid.GetComponent<Rect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.size = {0, -200};
  rect.pivot = {0.5f, 0.5f};
  rect.SetAnchoredPosition({0, 0});
  std::vector<Object*> buttons;
  for (int i = 0; i < 8; ++i) buttons.push_back(&AddIcon());
  struct Case {
    float screenHeight;
    int rows;
  } const cases[] = {{720, 8}, {670, 8}, {669, 7}, {500, 5}, {450, 4}, {380, 3}};
  for (const Case& c : cases) {
    scene.world.SetScreenSize({1280, c.screenHeight});
    scene.LayOut();
    const int columns = (8 + c.rows - 1) / c.rows;
    const float blockWidth = static_cast<float>(columns) * 310 - 10;
    const float blockHeight = static_cast<float>(c.rows) * 60 - 10;
    const float left = (1280 - blockWidth) / 2, top = c.screenHeight / 2 + blockHeight / 2;
    for (int i = 0; i < 8; ++i) {
      const Vector3 centre{left + static_cast<float>(i / c.rows) * 310 + 150,
                           top - static_cast<float>(i % c.rows) * 60 - 25, 0};
      EXPECT_LT(glm::distance(buttons[i]->Position(), centre), 1e-3f)
          << "button " << i << " at a height of " << c.screenHeight;
    }
    EXPECT_EQ(buttons[0]->GetComponent<Rect>()->Size(), (Vector2{300, 50}));
  }
  buttons[0]->SetActive(false);
  scene.world.SetScreenSize({1280, 450});
  scene.LayOut();
  EXPECT_LT(glm::distance(buttons[5]->Position(), Vector3{640 + 155, 225 + 115 - 25, 0}), 1e-3f)
      << "with the first switched off, the sixth tops the second column";
}

TEST_F(GridLayoutTest, NegativeCellSizeIsReportedOnceAndNothingMoves) {
  Object& icon = AddIcon();
  scene.LayOut();
  Vector3 before = icon.Position();
  // Capturing starts after a good layout, so the count holds only what the bad size causes over
  // the two passes.
  LogCapture log;
  layout.cellSize = {-5, 10};
  scene.LayOut();
  scene.LayOut();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GridLayout on \"Canvas/AmmoGrid\": cell size (-5, 10)"));
  EXPECT_EQ(icon.Position(), before);
}

}  // namespace
}  // namespace Waystrike::Testing
