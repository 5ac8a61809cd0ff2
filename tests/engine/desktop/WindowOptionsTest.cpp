// Window options reach the window: full screen at the desktop's resolution, and a window that
// keeps its size while a session is recorded.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

class WindowOptionsTest : public WindowTest {
 protected:
  /// The window's SDL flags, as they stand in its first frame.
  Uint32 FlagsWith(DesktopOptions options) {
    Uint32 flags = 0;
    options.onFrame = [&flags](const FrameReport&) { flags = SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()); };
    EXPECT_EQ(RunDesktop(world, options), 0);
    return flags;
  }

  Testing::TestFolder folder{"window-options"};
};

TEST_F(WindowOptionsTest, FullScreenAndRecordingShapeTheWindow) {
  DesktopOptions options = ShotOptions(folder / "shot.png");
  const Uint32 plain = FlagsWith(options);
  EXPECT_TRUE(plain & SDL_WINDOW_RESIZABLE);
  EXPECT_NE(plain & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  options.fullscreen = true;
  EXPECT_EQ(FlagsWith(options) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  options.fullscreen = false;
  options.record = (folder / "session.input.json").string();
  EXPECT_FALSE(FlagsWith(options) & SDL_WINDOW_RESIZABLE) << "a recording keeps its screen size";
}

}  // namespace
}  // namespace Waystrike::Engine
