// The pointer-over-interface test, the button a press reaches, and scripted clicks by path.
#include "engine/ui/Ui.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

// A 100×100 hide button in the bottom-right corner, covering (1160, 20)..(1260, 120), and a
// score label at the top.
struct GameScreen {
  // The members are built before this body runs, so the elements already exist when the canvas is
  // renamed. The new name is the first part of the paths used for clicks, and the pointer starts
  // inside the hide button.
  GameScreen() {
    scene.canvasObject.SetName("GameCanvas");
    world.GetInput().SetPointer({1200, 70});
  }
  UiScene scene;
  // Refers to the world inside the scene, so it must stay below it.
  World& world = scene.world;
  Object& hide = scene.Element("ButtonHide", {{1, 0}, {1, 0}, {-20, 20}, {100, 100}, {1, 0}});
  Image& image = hide.AddComponent<Image>();
  Button& button = hide.AddComponent<Button>();
  // Hanging 10 pixels below the top centre, the label covers (540, 670) to (740, 710). The tests
  // use (640, 700) as a point on it.
  Object& score = scene.Element("TextScore", {{.5f, 1}, {.5f, 1}, {0, -10}, {200, 40}, {.5f, 1}});
  Text& label = score.AddComponent<Text>();
};

// The change is applied to a fresh screen, so the cases cannot affect one another.
struct PointerCase {
  const char* name;
  std::function<void(GameScreen&)> change;
  bool over;
};

class PointerOverInterface : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerOverInterface, SeesOnlyShownElementsOfSwitchedOnScreenCanvases) {
  GameScreen screen;
  GetParam().change(screen);
  // No frame is stepped after the change, so the answer must come from the state as it stands now.
  EXPECT_EQ(Ui::PointerOverInterface(screen.world), GetParam().over);
}

// The edge case uses the button's top-left corner, (1160, 120), which still counts as inside,
// while x = 1150 is 10 pixels short of it. The other cases leave the pointer in place or on the
// score label and change what is shown there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerOverInterface,
    ::testing::Values(
        PointerCase{"shown_button", [](GameScreen&) {}, true},
        PointerCase{"beside_the_button", [](GameScreen& s) { s.world.GetInput().SetPointer({1150, 70}); }, false},
        PointerCase{"on_the_button_edge", [](GameScreen& s) { s.world.GetInput().SetPointer({1160, 120}); }, true},
        PointerCase{"button_switched_off", [](GameScreen& s) { s.hide.SetActive(false); }, false},
        PointerCase{"image_and_button_disabled",
                    [](GameScreen& s) {
                      // Both have to go, because an enabled button blocks the pointer even when
                      // its image is hidden, as the next case shows.
                      s.image.SetEnabled(false);
                      s.button.SetEnabled(false);
                    },
                    false},
        PointerCase{"image_hidden_but_button_enabled", [](GameScreen& s) { s.image.SetEnabled(false); }, true},
        PointerCase{"image_lets_the_pointer_through",
                    [](GameScreen& s) {
                      // Letting the pointer through applies to the image alone, so the button is
                      // disabled as well.
                      s.image.blocksPointer = false;
                      s.button.SetEnabled(false);
                    },
                    false},
        PointerCase{"canvas_switched_off", [](GameScreen& s) { s.scene.canvasObject.SetActive(false); }, false},
        PointerCase{"canvas_disabled",
                    [](GameScreen& s) { s.scene.canvasObject.GetComponent<Canvas>()->SetEnabled(false); }, false},
        PointerCase{"shown_text", [](GameScreen& s) { s.world.GetInput().SetPointer({640, 700}); }, true},
        PointerCase{"hidden_text",
                    [](GameScreen& s) {
                      s.world.GetInput().SetPointer({640, 700});
                      s.label.SetEnabled(false);
                    },
                    false},
        PointerCase{"element_of_a_world_canvas",
                    [](GameScreen& s) {
                      // With the screen canvas off, only the world canvas could still answer.
                      s.scene.canvasObject.SetActive(false);
                      Object& bar = s.world.CreateObject("HealthBar");
                      bar.AddComponent<Canvas>().mode = CanvasMode::World;
                      // The numbers match the pointer position, so the canvas mode is what keeps
                      // this element from counting.
                      s.scene.Element("Full", {{0, 0}, {0, 0}, {1200, 70}, {50, 50}, {.5f, .5f}}, &bar)
                          .AddComponent<Image>();
                    },
                    false}),
    CaseName());

TEST(ButtonAt, PressOnALabelReachesItsButton) {
  GameScreen screen;
  // Stretched over the whole button, the caption is what the press meets first. The search must
  // then go up to its parent to find the Button.
  Object& caption = screen.scene.Element("Text", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}}, &screen.hide);
  caption.AddComponent<Text>();
  EXPECT_EQ(Ui::ButtonAt(screen.world, {1200, 70}), &screen.button);
  EXPECT_EQ(Ui::ButtonAt(screen.world, {640, 700}), nullptr) << "the score label is no button";
}

TEST(ButtonAt, ElementDrawnOverTheButtonTakesThePress) {
  GameScreen screen;
  // Created after the button and covering the whole screen, it is drawn on top. Its parent is the
  // canvas, so a press that it takes leads to no button.
  Object& splash = screen.scene.Element("HurtEffect", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {.5f, .5f}});
  Image& image = splash.AddComponent<Image>();
  EXPECT_EQ(Ui::ButtonAt(screen.world, {1200, 70}), nullptr);
  // With this off the press passes through to what lies beneath, although the image is still
  // shown.
  image.blocksPointer = false;
  EXPECT_EQ(Ui::ButtonAt(screen.world, {1200, 70}), &screen.button);
}

TEST(ButtonAt, UpsideDownButtonIsStillPressed) {
  GameScreen screen;
  Rect& rect = *screen.hide.GetComponent<Rect>();
  rect.pivot = {.5f, .5f};  // turned about its centre, it covers the same pixels
  // Moving the pivot to the centre calls for a new offset: 1280 - 70 = 1210 and 70, each ± 50,
  // which is the original area again. Flipped about the old corner pivot, the button would have
  // left the pointer.
  rect.SetAnchoredPosition({-70, 70});
  screen.hide.SetLocalScale({1, -1, 1});
  EXPECT_EQ(Ui::ButtonAt(screen.world, {1200, 70}), &screen.button);
}

TEST(ClickButtonByPath, PressesTheButtonAtThePath) {
  GameScreen screen;
  int clicks = 0;
  screen.button.AddRunTimeClick([&clicks] { ++clicks; });
  EXPECT_TRUE(Ui::ClickButtonByPath(screen.world, "GameCanvas/ButtonHide"));
  EXPECT_EQ(clicks, 1);
}

// The level is part of what is expected: a path that leads to no button is an error, while a
// button that exists but cannot be pressed gives a warning.
struct BadClickCase {
  const char* name;
  const char* path;
  LogLevel level;
  const char* message;
};

class ClickButtonByPathFails : public ::testing::TestWithParam<BadClickCase> {};

TEST_P(ClickButtonByPathFails, WithALogNamingThePath) {
  GameScreen screen;
  // Set for every case, though only the path to the button itself gets far enough to notice.
  screen.button.interactable = false;
  int clicks = 0;
  // Counts runs, so a click that reports failure but still performs the action is caught.
  screen.button.AddRunTimeClick([&clicks] { ++clicks; });
  LogCapture log;
  EXPECT_FALSE(Ui::ClickButtonByPath(screen.world, GetParam().path));
  EXPECT_TRUE(log.Contains(GetParam().level, GetParam().message)) << log.Lines().size() << " lines";
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickButtonByPathFails,
    ::testing::Values(
        BadClickCase{"no_object_at_the_path", "GameCanvas/ButtonMissing", LogLevel::Error,
                     "click on \"GameCanvas/ButtonMissing\": no object at that path"},
        BadClickCase{"object_without_a_button", "GameCanvas/TextScore", LogLevel::Error,
                     "click on \"GameCanvas/TextScore\": the object has no Button"},
        BadClickCase{"button_not_interactable", "GameCanvas/ButtonHide", LogLevel::Warning,
                     "click on \"GameCanvas/ButtonHide\": the button is not interactable"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
