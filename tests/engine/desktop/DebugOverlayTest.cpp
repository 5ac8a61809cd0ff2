// The debug overlay: F1 draws it over the game and hides it again, its editor marks show in 3D,
// F2 and F3 pause and step the world, and while it has the pointer the game does not see it.
#include <gtest/gtest.h>

#include "engine/scene/Marks.hpp"
#include "engine/scene/Renderer.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

/// Draws a green line across the view as its editor mark, and notes the mouse as the game reads it.
class MarkedProbe : public Component {
  WAYSTRIKE_COMPONENT(MarkedProbe, Component);

 public:
  int framesWithMouse = 0;
  void OnDrawMarks(Marks& marks) const override {
    marks.SetColor(MarkColors::kGreen);
    marks.Line({-20, 0, 10}, {20, 0, 10});
  }
  void OnFrame() override { framesWithMouse += GetWorld().GetInput().GetMouseButton(); }
};

void MarkedProbe::Describe(TypeBuilder<MarkedProbe>& type) { type.Field("framesWithMouse", &MarkedProbe::framesWithMouse); }
WAYSTRIKE_REGISTER(MarkedProbe)

constexpr int kWidth = 640, kHeight = 400;

class DebugOverlayTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Object& cube = world.CreateObject("Cube");
    cube.SetPosition({1.5f, 0, 5});
    cube.AddComponent<Renderer>().SetColor("_Color", {1, 0, 0, 1});
    probe = &cube.AddComponent<MarkedProbe>();
  }
  /// Runs `frames` frames in a 640 × 400 window; `play` is called after each.
  Picture Shoot(const std::string& name, int frames, std::function<void(int)> play = {}) {
    DesktopOptions options = ShotOptions(folder / name, frames);
    options.width = kWidth;
    options.height = kHeight;
    options.onFrame = [play](const FrameReport& report) {
      if (play) play(report.frame);
    };
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(folder / name);
  }
  /// Green pixels along the row where the mark's line crosses the view.
  static int GreenOnTheMarkRow(const Picture& picture) {
    int green = 0;
    for (int y = kHeight / 2 - 1; y <= kHeight / 2 + 1; ++y) {
      for (int x = kWidth / 2; x < kWidth; ++x) {
        const Pixel p = picture.At(x, y);
        green += p.g > 200 && p.r < 80 && p.b < 80;
      }
    }
    return green;
  }

  Testing::TestFolder folder{"overlay"};
  MarkedProbe* probe = nullptr;
};

TEST_F(DebugOverlayTest, F1DrawsTheOverlayOverTheGameAndF1HidesItAgain) {
  const Picture game = Shoot("game.png", 2);
  const Picture shown = Shoot("shown.png", 3, [](int frame) {
    if (frame == 1) Push(Key(SDLK_F1, true));
  });
  const Picture hidden = Shoot("hidden.png", 4, [](int frame) {
    if (frame == 1 || frame == 3) Push(Key(SDLK_F1, true));
  });
  ASSERT_TRUE(game.Valid() && shown.Valid() && hidden.Valid());
  // The overlay's window covers the top-left corner; the red cube on the right still shows.
  EXPECT_NE(shown.At(100, kHeight - 100), game.At(100, kHeight - 100));
  EXPECT_GT(shown.DifferingPixels(game, 8), 100 * 100);
  EXPECT_GT(shown.At(kWidth / 2 + 135, kHeight / 2).r, 100);
  EXPECT_EQ(hidden.DifferingPixels(game, 8), 0);
}

TEST_F(DebugOverlayTest, EditorMarksAreDrawnInTheViewWhileTheOverlayIsShown) {
  EXPECT_EQ(GreenOnTheMarkRow(Shoot("game.png", 1)), 0);
  const Picture shown = Shoot("marks.png", 2, [](int frame) {
    if (frame == 1) Push(Key(SDLK_F1, true));
  });
  EXPECT_GT(GreenOnTheMarkRow(shown), kWidth / 4);
}

TEST_F(DebugOverlayTest, F2PausesTheWorldAndF3StepsOneFrame) {
  Shoot("paused.png", 6, [](int frame) {
    if (frame == 1) Push(Key(SDLK_F2, true));
    if (frame == 3) Push(Key(SDLK_F3, true));
  });
  // Frame 1 stepped, frame 2 paused, frame 3 paused, frame 4 the single step, then paused.
  EXPECT_EQ(world.GetTime().FrameCount(), 2u);
}

TEST_F(DebugOverlayTest, TheGameDoesNotSeeThePointerWhileTheOverlayHasIt) {
  // The overlay's window is at the top-left; (100, 100) is on it and (560, 300) is not. The
  // system's pointer goes to the screen's corner, away from the windows that tests running at
  // the same time open and close on the display, whose crossings would move it.
  Shoot("pointer.png", 13, [](int frame) {
    if (frame == 1) SDL_WarpMouseGlobal(0, 0);
    if (frame == 1) Push(Key(SDLK_F1, true));
    if (frame == 2) Push(Motion(100, 100, 0, 0));
    if (frame == 5) Push(MouseButton(SDL_BUTTON_LEFT, true, 100, 100));
    if (frame == 7) Push(MouseButton(SDL_BUTTON_LEFT, false, 100, 100));
    if (frame == 8) Push(Motion(560, 300, 460, 200));
    if (frame == 10) Push(MouseButton(SDL_BUTTON_LEFT, true, 560, 300));
  });
  EXPECT_EQ(probe->framesWithMouse, 3) << "frames 11 to 13 only";
}

}  // namespace
}  // namespace Waystrike::Engine
