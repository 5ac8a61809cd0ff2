// A window resized while it runs: the screen size follows it and the interface is laid out for
// the new size before the next picture, also while the world stands still. Needs a display
// (run under xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/desktop/Desktop.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

constexpr int kNewWidth = 240;
constexpr int kNewHeight = 300;

struct ResizeCase {
  const char* name;
  bool paused;
};

class ResizedWindowTest : public WindowTest, public ::testing::WithParamInterface<ResizeCase> {
 protected:
  /// A 20-pixel square of `color` pinned to the point `anchor` of the screen.
  void Square(Vector2 anchor, Color color) {
    Rect& rect = world.CreateObject("Square", &canvas).AddComponent<Rect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.size = {20, 20};
    rect.GetObject().AddComponent<Image>().color = color;
  }

  Testing::TestFolder folder{"resized"};
  Object& canvas = world.CreateObject("Canvas");
};

TEST_P(ResizedWindowTest, TheInterfaceIsLaidOutForTheNewSize) {
  canvas.AddComponent<Canvas>();
  Square({1, 1}, {1, 0, 0, 1});
  Square({0.5f, 0}, {0, 1, 0, 1});
  DesktopOptions options = ShotOptions(folder / "frame.png", 4);
  options.paused = GetParam().paused;
  // As a person dragging the window's corner after the first frame.
  options.onFrame = [](const FrameReport& report) {
    if (report.frame == 1) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), kNewWidth, kNewHeight);
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(world.ScreenSize(), Vector2(kNewWidth, kNewHeight));
  Picture picture(folder / "frame.png");
  ASSERT_TRUE(picture.Valid());
  ASSERT_EQ(picture.Width(), kNewWidth);
  ASSERT_EQ(picture.Height(), kNewHeight);
  EXPECT_EQ(picture.At(kNewWidth - 5, kNewHeight - 5), (Pixel{255, 0, 0})) << "the top right corner";
  EXPECT_EQ(picture.At(kNewWidth / 2, 5), (Pixel{0, 255, 0})) << "the middle of the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(World, ResizedWindowTest,
                         ::testing::Values(ResizeCase{"Running", false}, ResizeCase{"StandingStill", true}),
                         Testing::CaseName());

}  // namespace
}  // namespace Waystrike::Engine
