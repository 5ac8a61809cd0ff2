// The canvas scaler: how many pixels a canvas unit is at a constant pixel size and scaled with
// the screen, and that elements land where the scaled layout puts them, again after a resize.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiLayout.hpp"
#include "tests/engine/ui/UiScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

// Checks how many pixels a canvas unit takes and that element rectangles and presses agree with
// it. The table of cases sets the canvas fields and asks ScaleFor directly, without a layout. The
// CanvasScaler tests change the screen, the elements or the minimum scale, and must call LayOut
// before they read rectangles or look up a button. The expected scales rest on a reference of 1280
// × 720, which the scene's canvas already has.
struct ScaleCase {
  const char* name;
  CanvasScaleMode mode;
  ScreenMatchMode match;
  float matchWidthOrHeight;
  float scaleFactor;
  Vector2 screen;
  float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, PixelsPerUnit) {
  const ScaleCase& c = GetParam();
  UiScene scene;
  Canvas& canvas = *scene.canvasObject.GetComponent<Canvas>();
  canvas.scaleMode = c.mode;
  canvas.screenMatchMode = c.match;
  canvas.matchWidthOrHeight = c.matchWidthOrHeight;
  canvas.scaleFactor = c.scaleFactor;
  EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f);
}

constexpr auto kConstant = CanvasScaleMode::ConstantPixelSize;
constexpr auto kScaled = CanvasScaleMode::ScaleWithScreenSize;
constexpr auto kMatch = ScreenMatchMode::MatchWidthOrHeight;

// Matching weighs the width ratio against the height ratio: 800 / 1280 = 0.625 and 600 / 720 =
// 0.833 for 800 × 600. For 2560 × 360 they are 2 and 0.5, and halfway gives 1, the geometric mean,
// where a plain average would give 1.25. Expand takes the smaller ratio and Shrink the larger:
// upright, 390 / 1280 = 0.305 against 844 / 720 = 1.172.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScale,
    ::testing::Values(
        ScaleCase{"constant at 1", kConstant, kMatch, 0, 1, {1920, 1080}, 1},
        ScaleCase{"constant at 2", kConstant, kMatch, 0, 2, {800, 600}, 2},
        ScaleCase{"constant with a factor of 0 keeps 1", kConstant, kMatch, 0, 0, {800, 600}, 1},
        ScaleCase{"the reference itself", kScaled, kMatch, 0.5f, 1, {1280, 720}, 1},
        ScaleCase{"width at full HD", kScaled, kMatch, 0, 1, {1920, 1080}, 1.5f},
        ScaleCase{"width at 800x600", kScaled, kMatch, 0, 1, {800, 600}, 0.625f},
        ScaleCase{"height at 800x600", kScaled, kMatch, 1, 1, {800, 600}, 600.0f / 720},
        ScaleCase{"halfway twice as wide and half as high", kScaled, kMatch, 0.5f, 1, {2560, 360}, 1},
        ScaleCase{"a match above 1 counts as 1", kScaled, kMatch, 3, 1, {800, 600}, 600.0f / 720},
        ScaleCase{"expand on a phone upright", kScaled, ScreenMatchMode::Expand, 0, 1, {390, 844}, 390.0f / 1280},
        ScaleCase{"expand on a phone on its side", kScaled, ScreenMatchMode::Expand, 0, 1, {844, 390},
                  390.0f / 720},
        ScaleCase{"shrink on a phone upright", kScaled, ScreenMatchMode::Shrink, 0, 1, {390, 844}, 844.0f / 720},
        ScaleCase{"an empty screen keeps 1", kScaled, kMatch, 0, 1, {0, 0}, 1}),
    CaseName{});

class CanvasScaler : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    // Both ratios are 1.5 on this screen, so each test starts with 1.5 pixels per unit.
    scene.world.SetScreenSize({1920, 1080});
    scene.LayOut();
  }
  UiScene scene;
  // Refers to a component inside scene, so scene must be declared first.
  Canvas& canvas = *scene.canvasObject.GetComponent<Canvas>();
};

TEST_F(CanvasScaler, ElementsFollowTheScaleAndTheScreenAgainAfterAResize) {
  // 200 × 50 units at the top-right corner, 20 units in.
  Object& corner = scene.Element("Corner", {{1, 1}, {1, 1}, {-20, -20}, {200, 50}, {1, 1}});
  scene.LayOut();
  const RectArea big = corner.GetComponent<Rect>()->ScreenRect();
  // At a scale of 1.5 the 20-unit margin is 30 pixels and the 200-unit width 300.
  EXPECT_NEAR(big.max.x, 1920 - 30, 1e-3f);
  EXPECT_NEAR(big.max.y, 1080 - 30, 1e-3f);
  EXPECT_NEAR(big.Size().x, 300, 1e-3f);
  EXPECT_EQ(corner.GetComponent<Rect>()->Size(), Vector2(200, 50)) << "the size stays in canvas units";

  scene.world.SetScreenSize({390, 844});
  scene.LayOut();
  // The width is the tighter side here, so Expand follows it: about 0.305 pixels per unit, which
  // makes the 200 units some 61 pixels wide.
  const float s = 390.0f / 1280;
  const RectArea small = corner.GetComponent<Rect>()->ScreenRect();
  EXPECT_NEAR(small.max.x, 390 - 20 * s, 1e-3f);
  EXPECT_NEAR(small.max.y, 844 - 20 * s, 1e-3f);
  EXPECT_NEAR(small.Size().x, 200 * s, 1e-3f);
  // The canvas stays 1280 units wide and grows to about 2770 high, so the extra room of the tall
  // screen becomes layout space.
  EXPECT_EQ(Rect::AreaOf(scene.canvasObject).Size(), Vector2(1280, 844 / s));
}

// A phone's floor: a 390 × 844-point screen at pixel ratio 3 lays a desktop canvas out at no
// less than the floor's pixels per unit, so a 48-unit button is a thumb's size there, and a
// roomier screen keeps its own larger scale.
TEST_F(CanvasScaler, TheLayoutsMinimumScaleHoldsEveryCanvasAtAThumbsSize) {
  Object& button = scene.Element("Button", {{1, 0}, {1, 0}, {-16, 16}, {150, 48}, {1, 0}});
  UiLayout& layout = scene.world.Extension<UiLayout>();
  // 3 × 0.92 = 2.76 pixels per unit. The upright screen's own scale would be 1170 / 1280 = 0.914,
  // so the floor decides.
  layout.SetMinimumScale(3 * 0.92f);
  scene.world.SetScreenSize({1170, 2532});
  scene.LayOut();
  // Dividing by the pixel ratio gives points: 48 × 2.76 = 132.48 pixels, or 44.16 points.
  EXPECT_NEAR(button.GetComponent<Rect>()->ScreenRect().Size().y / 3, 48 * 0.92f, 1e-3f) << "points tall";
  EXPECT_NEAR(button.GetComponent<Rect>()->ScreenRect().max.x, 1170 - 16 * 3 * 0.92f, 1e-2f) << "still anchored";
  scene.world.SetScreenSize({7680, 4320});
  scene.LayOut();
  // 7680 / 1280 and 4320 / 720 are both 6, well above the floor of 2.76.
  EXPECT_NEAR(canvas.ScaleFor({7680, 4320}), 6, 1e-4f) << "a larger scale of its own stands";
  // Sideways, the floor would leave 1170 / 2.76 = 424 units of height, fewer than 640, so the
  // scale drops to 1170 / 640 = 1.83. Upright there are 2532 / 2.76 = 917 units, and the floor
  // stays.
  canvas.minimumHeight = 640;
  EXPECT_NEAR(canvas.ScaleFor({2532, 1170}), 1170.0f / 640, 1e-4f) << "a tall menu stays whole sideways";
  EXPECT_NEAR(canvas.ScaleFor({1170, 2532}), 3 * 0.92f, 1e-4f) << "upright the floor holds";
  layout.SetMinimumScale(-1);
  EXPECT_EQ(layout.MinimumScale(), 0) << "no floor";
}

TEST_F(CanvasScaler, APressReachesAScaledButtonWhereItIsDrawn) {
  Object& object = scene.Element("Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 40}, {0.5f, 0.5f}});
  object.AddComponent<Image>();
  Button& button = object.AddComponent<Button>();
  scene.LayOut();
  // Centre (960 + 150, 540), 150 × 60 pixels.
  EXPECT_EQ(Ui::ButtonAt(scene.world, {1110 + 70, 540 + 25}), &button);
  // Half the drawn width is 75 pixels, so 70 from the centre hits and 80 misses. With the unscaled
  // half width of 50, the press at 70 would have missed too.
  EXPECT_EQ(Ui::ButtonAt(scene.world, {1110 + 80, 540}), nullptr) << "beyond the scaled edge";
}

TEST(CanvasRules, OutOfRangeScalerValuesAreReported) {
  UiScene scene;
  Canvas& canvas = *scene.canvasObject.GetComponent<Canvas>();
  // ScaleFor copes with a factor of 0 and a match above 1, as the table of cases shows; the rules
  // still report such values.
  canvas.scaleFactor = 0;
  canvas.referenceResolution = {1280, -1};
  canvas.matchWidthOrHeight = 1.5f;
  RuleReport report;
  for (const auto& rule : canvas.Type().rules) rule(canvas, report);
  // Only the field names are compared, in the order reported, so the wording of the messages is
  // free to change.
  std::vector<std::string> fields;
  for (const auto& problem : report.Problems()) fields.push_back(problem.field);
  EXPECT_EQ(fields, (std::vector<std::string>{"scaleFactor", "referenceResolution", "matchWidthOrHeight"}));
}

}  // namespace
}  // namespace Waystrike::Testing
