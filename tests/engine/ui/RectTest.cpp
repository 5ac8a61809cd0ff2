// Rect layout under a screen canvas: anchors, pivots, nesting, screen rects, and moves by code.
#include "engine/ui/Rect.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "tests/engine/ui/UiScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

// Layout works in floats, so each edge is compared within a thousandth of a pixel instead of
// exactly.
void ExpectArea(const RectArea& area, Vector2 min, Vector2 max) {
  EXPECT_NEAR(area.min.x, min.x, 1e-3f);
  EXPECT_NEAR(area.min.y, min.y, 1e-3f);
  EXPECT_NEAR(area.max.x, max.x, 1e-3f);
  EXPECT_NEAR(area.max.y, max.y, 1e-3f);
}

// `position` is where the element's pivot must land on the 1280×720 screen, while `min` and `max`
// are the corners of the area it covers. The two differ unless the pivot lies in a corner: the
// centred case stands at (640, 360) but covers x 590 to 690.
struct AnchorCase {
  const char* name;
  RectSpec spec;
  Vector2 position;
  Vector2 min, max;
};

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(RectAnchors, PlaceTheElementInsideTheScreen) {
  const AnchorCase& c = GetParam();
  UiScene scene;
  Object& element = scene.Element("Element", c.spec);
  EXPECT_NEAR(element.Position().x, c.position.x, 1e-3f);
  EXPECT_NEAR(element.Position().y, c.position.y, 1e-3f);
  ExpectArea(element.GetComponent<Rect>()->ScreenRect(), c.min, c.max);
}

// Where the anchors are apart, `size` is added to the span between them instead of being the full
// size. For the top bar the anchors span 1280 pixels, so a width of -20 leaves 1260; its pivot
// (.5, 1) hangs 5 below the top edge at (640, 715), which gives x 10 to 1270 and y 675 to 715.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAnchors,
    ::testing::Values(
        AnchorCase{"centred", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {.5f, .5f}}, {640, 360}, {590, 335},
                   {690, 385}},
        AnchorCase{"bottom-left corner", {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}}, {10, 20}, {10, 20}, {110, 70}},
        AnchorCase{"top-right corner", {{1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}}, {1270, 710}, {1170, 660},
                   {1270, 710}},
        AnchorCase{"stretched over the screen", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}}, {640, 360}, {0, 0},
                   {1280, 720}},
        AnchorCase{"top bar with margins", {{0, 1}, {1, 1}, {0, -5}, {-20, 40}, {.5f, 1}}, {640, 715}, {10, 675},
                   {1270, 715}}),
    CaseName());

TEST(RectLayout, ChildAnchorsToItsParentsRect) {
  UiScene scene;
  Object& panel = scene.Element("Panel", {{0, 0}, {0, 0}, {100, 100}, {200, 100}, {0, 0}});
  // The anchor (1, 0) is the panel's bottom-right corner, (300, 100) on screen, and the same pivot
  // makes the 50×50 child grow left and up from there, to x 250 and y 150.
  Object& corner = scene.Element("Corner", {{1, 0}, {1, 0}, {0, 0}, {50, 50}, {1, 0}}, &panel);
  ExpectArea(panel.GetComponent<Rect>()->ScreenRect(), {100, 100}, {300, 200});
  ExpectArea(corner.GetComponent<Rect>()->ScreenRect(), {250, 100}, {300, 150});
}

// The screen rect is the bounding box of the scaled and turned rect about its pivot at (100, 100),
// while `Covers` tests the turned shape itself. Every step reads the result without a layout pass
// in between.
TEST(RectLayout, ScaleAndRotationOfTheTransformShapeTheScreenRect) {
  UiScene scene;
  Object& button = scene.Element("Button", {{0, 0}, {0, 0}, {100, 100}, {80, 40}, {.5f, .5f}});
  Rect& rect = *button.GetComponent<Rect>();
  button.SetLocalScale({1, -1, 1});  // a button shown upside down covers the same pixels
  ExpectArea(rect.ScreenRect(), {60, 80}, {140, 120});
  // Doubled, 80×40 becomes 160×80 around (100, 100): x 20 to 180, y 60 to 140.
  button.SetLocalScale({2, 2, 1});
  ExpectArea(rect.ScreenRect(), {20, 60}, {180, 140});
  button.SetLocalScale({1, 1, 1});
  // A quarter turn swaps the sides, so the box is 40 wide and 80 high. The point (115, 135) lies
  // 15 and 35 from the centre, within the half sizes 20 and 40.
  button.SetLocalEulerAngles({0, 0, 90});
  ExpectArea(rect.ScreenRect(), {80, 60}, {120, 140});
  EXPECT_TRUE(rect.Covers({115, 135}));
  // At 45 degrees the box reaches about 42.4 from the centre both ways. The point (135, 125) is
  // inside it, but lies (35 + 25) / √2 ≈ 42.4 along the button's long axis, past its half width of
  // 40. The point (120, 120) lies 28.3 along that axis and is covered.
  button.SetLocalEulerAngles({0, 0, 45});
  EXPECT_FALSE(rect.Covers({135, 125})) << "inside the bounding box, outside the turned button";
  EXPECT_TRUE(rect.Covers({100 + 20, 100 + 20}));
}

// A position set on the object wins over the stored anchored position: the next frame's layout
// writes the move back into the rect, here 300 - 640 = -340 and 200 - 360 = -160, instead of
// returning the element to its anchor.
TEST(RectLayout, ObjectPlacedByCodeStaysWhereItWasPut) {
  UiScene scene;
  Object& crosshair = scene.Element("Crosshair", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {32, 32}, {.5f, .5f}});
  crosshair.SetPosition({300, 200, 0});
  scene.world.Step(UiScene::kFrame);
  EXPECT_EQ(crosshair.Position(), (Vector3{300, 200, 0}));
  EXPECT_EQ(crosshair.GetComponent<Rect>()->anchoredPosition, (Vector2{-340, -160}));
  EXPECT_EQ(crosshair.GetComponent<Rect>()->ScreenRect().Center(), (Vector2{300, 200}));
}

// The turn changes the object's transform in the same frame as the anchored position is written.
// That must not count as a move by code, or the old place would be read back over the new value.
// Expected is the centre plus the offset: 640 + 299 and 360 - 200.
TEST(RectLayout, AnchoredPositionWrittenWithATurnStillMovesTheElement) {
  UiScene scene;
  Object& splash = scene.Element("HurtEffect");
  Rect& rect = *splash.GetComponent<Rect>();
  splash.SetLocalEulerAngles({0, 0, 45});
  rect.anchoredPosition = {299, -200};
  scene.world.Step(UiScene::kFrame);
  EXPECT_EQ(splash.Position(), (Vector3{939, 160, 0}));
  EXPECT_NEAR(splash.LocalEulerAngles().z, 45, 1e-3f);
}

// No frame or layout pass runs between the call and the check. `UiScene::Element` places its
// elements through this same call.
TEST(RectLayout, SetAnchoredPositionMovesAtOnce) {
  UiScene scene;
  Rect& rect = *scene.Element("Label").GetComponent<Rect>();
  rect.SetAnchoredPosition({10, -20});
  EXPECT_EQ(rect.GetObject().Position(), (Vector3{650, 340, 0}));
}

// The corner element's pivot is its own top-right corner, so neither scale nor turn shifts its
// position: it stays 10 pixels inside the new screen corner, at (990, 490).
TEST(RectLayout, ElementsFollowTheirAnchorsWhenTheScreenChangesSize) {
  UiScene scene;
  Object& centre = scene.Element("Centre");
  Object& corner = scene.Element("Corner", {{1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1}});
  // Scaled and turned as an intro clip does: still anchored, not placed by code.
  corner.SetLocalScale({1.5f, 1.5f, 1});
  corner.SetLocalEulerAngles({0, 0, 10});
  scene.world.SetScreenSize({1000, 500});
  scene.world.Step(UiScene::kFrame);
  EXPECT_EQ(centre.Position(), (Vector3{500, 250, 0}));
  EXPECT_EQ(corner.Position(), (Vector3{990, 490, 0}));
}

// Layout puts a screen canvas back to the origin at scale 1, so a transform written on it lasts
// only until the next pass and does not shift or enlarge its elements.
TEST(RectLayout, ScreenCanvasIsHeldAtTheOrigin) {
  UiScene scene;
  Object& label = scene.Element("Label");
  scene.canvasObject.SetPosition({5, 6, 7});
  scene.canvasObject.SetLocalScale({2, 2, 2});
  scene.LayOut();
  EXPECT_EQ(scene.canvasObject.Position(), (Vector3{0, 0, 0}));
  EXPECT_EQ(scene.canvasObject.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(label.Position(), (Vector3{640, 360, 0}));
}

// Unlike a screen canvas, one in world mode keeps its own position. Its rect is 2 units wide
// around x = 10, so the child anchored to the left edge, with its pivot there, stands at x = 9 and
// takes y and z from the bar.
TEST(RectLayout, WorldCanvasStaysWhereItIsAndLaysOutInsideItsRect) {
  UiScene scene;
  Object& bar = scene.world.CreateObject("HealthBar");
  bar.AddComponent<Canvas>().mode = CanvasMode::World;
  Rect& barRect = bar.AddComponent<Rect>();
  barRect.size = {2, 0.5f};
  bar.SetPosition({10, 2, 5});
  Object& full = scene.Element("Full", {{0, 0}, {0, 1}, {0, 0}, {0.5f, 0}, {0, 0.5f}}, &bar);
  scene.LayOut();
  EXPECT_EQ(bar.Position(), (Vector3{10, 2, 5}));
  EXPECT_EQ(full.Position(), (Vector3{9, 2, 5}));
}

// Bad values are caught at two points: the setter refuses them at once and keeps the old value,
// while a field written directly is found by the next layout.
TEST(RectLayout, NonFiniteValuesAreReportedOnceAndLeaveTheElementAlone) {
  UiScene scene;
  Object& label = scene.Element("Label");
  Rect& rect = *label.GetComponent<Rect>();
  LogCapture log;
  rect.SetAnchoredPosition({std::nanf(""), 0});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Rect on \"Canvas/Label\": anchored position (nan, 0) refused"));
  EXPECT_EQ(rect.anchoredPosition, (Vector2{0, 0}));

  // This bypasses any setter, so the error comes from the frame step. With the refusal above that
  // makes two errors, although two frames run over the bad size.
  rect.size = {std::nanf(""), 10};
  scene.world.Step(UiScene::kFrame);
  scene.world.Step(UiScene::kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a bad value is reported once, not every frame";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "size (nan, 10) is not finite"));
  EXPECT_EQ(label.Position(), (Vector3{640, 360, 0}));
}

}  // namespace
}  // namespace Waystrike::Testing
