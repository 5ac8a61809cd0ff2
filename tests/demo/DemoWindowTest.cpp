// The demo in the window, as a player meets it: the start menu, a click on Play with the mouse,
// the level played by the bot through the input a mouse gives, the victory screen, and a click
// on its menu button back to the start menu. Screenshots at the menu, mid-fight and at the
// victory screen are checked for their key pixels, and kept in build/default/demo-window/. Needs a display (xvfb-run); the level plays
// at the window's real pace, so this takes about a minute.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <functional>

#include "app/Bot.hpp"
#include "app/BotSight.hpp"
#include "core/WSKGameController.hpp"
#include "engine/io/SceneFile.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/demo/DemoWorld.hpp"
#include "tests/demo/DemoPictures.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr int kMaxSessions = 200;

bool Gold(Pixel p) { return p.r > 180 && p.g > 140 && p.b < 140 && p.r > p.b + 60; }
bool Green(Pixel p) { return p.g > p.r + 25 && p.g >= p.b; }
bool Red(Pixel p) { return p.r > 150 && p.g < 90 && p.b < 110; }

/// After the second frame of a window session (events pushed outside one are lost with it):
/// a click of the left button at a window pixel, for the next frame to read.
std::function<void(const FrameReport&)> ClickAt(int x, int y) {
  return [x, y](const FrameReport& report) {
    if (report.frame != 2) return;
    Push(Motion(x, y, 1, 0));
    Push(MouseButton(SDL_BUTTON_LEFT, true, x, y));
    Push(MouseButton(SDL_BUTTON_LEFT, false, x, y));
  };
}

/// After the second frame of a session: Escape pressed and let go.
void Escape(const FrameReport& report) {
  if (report.frame != 2) return;
  Push(Key(SDLK_ESCAPE, true));
  Push(Key(SDLK_ESCAPE, false));
}

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    OpenDemoContent(world);
    world.SetScreenSize({kDemoWidth, kDemoHeight});
    ASSERT_TRUE(world.LoadSceneNow("StartMenu"));
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Plays sessions of `frames` frames in the window until `done` holds after one; the last
  /// session's last frame is the picture returned. `everyFrame` runs after each frame.
  Engine::Picture PlayUntil(const std::string& name, int frames, const std::function<bool()>& done,
                            const std::function<void(const FrameReport&)>& everyFrame = {}) {
    DesktopOptions options = DemoShotOptions(pictures / (name + ".png"), frames);
    options.onFrame = everyFrame;
    for (int session = 0; session < kMaxSessions; ++session) {
      EXPECT_EQ(RunDesktop(world, options), 0);
      if (done()) return Engine::Picture(options.screenshot);
    }
    ADD_FAILURE() << name << ": not reached";
    return Engine::Picture(options.screenshot);
  }

  const WSKGameController* Controller() const { return world.FindFirst<WSKGameController>(); }

  World world;
  const std::filesystem::path pictures = DemoPictures();
};

TEST_F(DemoWindowTest, FromTheMenuThroughTheLevelToVictoryAndBack) {
  // The menu, once its title's intro of 1.2 real seconds has played.
  const double start = world.GetTime().RealTimeSinceStart();
  Engine::Picture menu = PlayUntil("menu", 200, [&] { return world.GetTime().RealTimeSinceStart() - start > 1.5; });
  ASSERT_TRUE(menu.Valid());
  EXPECT_GT(CountPixels(menu, 240, 50, 800, 100, Gold), 2000) << "the title";
  EXPECT_GT(CountPixels(menu, 470, 190, 80, 46, Green), 1500) << "the Play button";

  // Play, with the mouse; the level loads a second later.
  PlayUntil("click", 5, [] { return true; }, ClickAt(640, 213));
  App::Bot bot({1, 1.0});
  auto botPlays = [&](const FrameReport&) { bot.Act(world, world.GetTime().UnscaledDeltaTime()); };
  Engine::Picture fight = PlayUntil("fight", 60, [&] {
    const WSKGameController* controller = Controller();
    if (controller == nullptr || controller->playerObject->hitCount < 2) return false;
    const App::BotView view = App::LookAround(world, *controller);
    return std::any_of(view.targets.begin(), view.targets.end(),
                       [](const App::BotTarget& target) { return target.kind == App::BotTarget::Kind::Enemy; });
  }, botPlays);
  EXPECT_EQ(world.ActiveSceneName(), "Level1");
  EXPECT_GT(CountPixels(fight, 16, 16, 32, 32, Red), 300) << "the first heart of the health grid";

  Engine::Picture victory = PlayUntil("victory", 300, [&] {
    const WSKGameController* controller = Controller();
    return controller != nullptr && App::Bot::GameDecided(world);
  }, botPlays);
  ASSERT_TRUE(Controller()->victoryCanvas && Controller()->victoryCanvas->ActiveInHierarchy()) << "a victory";
  EXPECT_GT(CountPixels(victory, 380, 145, 520, 50, Gold), 800) << "ROUTE CLEARED";
  EXPECT_GT(CountPixels(victory, 806, 280, 80, 76, [](Pixel p) { return p.r + p.g + p.b > 330; }), 2500)
      << "the rank medal";
  EXPECT_GT(CountPixels(victory, 770, 372, 150, 36, Gold), 150) << "the rank's name under its medal";

  // The victory screen's menu button, with the mouse, back to the start menu.
  PlayUntil("click", 5, [] { return true; }, ClickAt(750, 570));
  PlayUntil("leaving", 100, [&] { return world.ActiveSceneName() == "StartMenu"; });
  // Escape closes the advert the way out asked for, if it shows; the title plays its intro again.
  const double backAt = world.GetTime().RealTimeSinceStart();
  Engine::Picture back =
      PlayUntil("back", 200, [&] { return world.GetTime().RealTimeSinceStart() - backAt > 1.5; }, Escape);
  EXPECT_GT(CountPixels(back, 240, 50, 800, 100, Gold), 2000) << "the title again";
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
