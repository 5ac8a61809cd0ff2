// Window options: full screen covers the display, and the screen size the game reads follows.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

class WindowOptionsTest : public WindowTest {};

TEST_F(WindowOptionsTest, FullScreenCoversTheDisplay) {
  Testing::TestFolder folder("window-options");
  DesktopOptions options = ShotOptions(folder / "full.png", 2);
  options.fullscreen = true;
  Vector2 display{0, 0}, screen{0, 0};
  options.onFrame = [&](const FrameReport&) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) display = {mode.w, mode.h};
    screen = world.ScreenSize();
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_GT(display.x, kShotWidth);
  EXPECT_EQ(screen, display);
  const Picture picture(folder / "full.png");
  EXPECT_EQ(picture.Width(), static_cast<int>(display.x));
}

}  // namespace
}  // namespace Waystrike::Engine
