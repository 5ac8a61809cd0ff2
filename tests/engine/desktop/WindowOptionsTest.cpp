// Window options reach the window: full screen at the desktop's resolution, and a window that
// keeps its size while a session is recorded.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

// Runs windows of a few frames and asks SDL about the live window from the frame callback, while
// RunDesktop still holds it open. Pictures are read back only after RunDesktop returns. Successive
// runs within a test share the fixture's world, so objects made for the first window are drawn in
// the next one too.
class WindowOptionsTest : public WindowTest {
 protected:
  /// The window's SDL flags, as they stand in its first frame.
  Uint32 FlagsWith(DesktopOptions options) {
    Uint32 flags = 0;
    // The options are a copy, so the caller's set never keeps a callback that refers to this
    // local. Each frame overwrites the flags; ShotOptions runs one frame unless told otherwise.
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
  // SDL's desktop full screen value has more than one bit, so the masked flags are compared with
  // the whole value instead of with zero.
  EXPECT_NE(plain & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  options.fullscreen = true;
  EXPECT_EQ(FlagsWith(options) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Switched back off so that recording alone accounts for the missing resizable flag.
  options.fullscreen = false;
  options.record = (folder / "session.input.json").string();
  EXPECT_FALSE(FlagsWith(options) & SDL_WINDOW_RESIZABLE) << "a recording keeps its screen size";
}

TEST_F(WindowOptionsTest, TheTitleNamesTheRunningSceneAlsoAfterALoad) {
  world.RegisterScene("First", [](World&) {});
  world.RegisterScene("Second", [](World&) {});
  ASSERT_TRUE(world.LoadSceneNow("First"));
  std::vector<std::string> titles;
  DesktopOptions options = ShotOptions(folder / "title.png", 3);
  options.onFrame = [&](const FrameReport& report) {
    titles.emplace_back(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()));
    // Asked for after this frame's title is stored, so the first entry still names First and the
    // second shows the load done by frame 2.
    if (report.frame == 1) world.LoadScene("Second");
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(titles, (std::vector<std::string>{"Waystrike: First", "Waystrike: Second", "Waystrike: Second"}));
}

Vector2 DisplaySize() {
  // Needs SDL's video running, so it is called from the frame callback.
  SDL_DisplayMode display{};
  EXPECT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
  return {display.w, display.h};
}

// Without a window manager to stretch the window, as under the virtual display.
TEST_F(WindowOptionsTest, FullScreenTakesTheDisplaysSizeAtStartAndOnTheSwitch) {
  Image& corner = FullScreenElement(world, "Corner").AddComponent<Image>();
  // The element's anchorMax is already (1, 1), so both anchors now meet in the top right corner
  // and the size counts in full. With the pivot there too, the square reaches 20 pixels inward and
  // covers the point sampled 5 pixels in.
  corner.GetObject().GetComponent<Rect>()->anchorMin = {1, 1};
  corner.GetObject().GetComponent<Rect>()->size = {20, 20};
  corner.GetObject().GetComponent<Rect>()->pivot = {1, 1};
  corner.color = {1, 0, 0, 1};
  DesktopOptions options = ShotOptions(folder / "full.png", 2);
  options.fullscreen = true;
  Vector2 display;
  options.onFrame = [&display](const FrameReport&) { display = DisplaySize(); };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(world.ScreenSize(), display);
  Picture full(folder / "full.png");
  ASSERT_TRUE(full.Valid());
  EXPECT_EQ(Vector2(full.Width(), full.Height()), display);
  EXPECT_EQ(full.At(full.Width() - 5, full.Height() - 5), (Pixel{255, 0, 0})) << "the corner drawn at the screen's";

  // F11 in a window switches to full screen, and the interface follows.
  options = ShotOptions(folder / "switched.png", 4);
  options.onFrame = [&display](const FrameReport& report) {
    display = DisplaySize();
    // The key waits in SDL's queue for a later frame, and the four frames leave room for the
    // switch before the last picture.
    if (report.frame == 1) Push(Key(SDLK_F11, true));
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(world.ScreenSize(), display);
  Picture switched(folder / "switched.png");
  ASSERT_TRUE(switched.Valid());
  EXPECT_EQ(Vector2(switched.Width(), switched.Height()), display);
  EXPECT_EQ(switched.At(switched.Width() - 5, switched.Height() - 5), (Pixel{255, 0, 0}));
}

}  // namespace
}  // namespace Waystrike::Engine
