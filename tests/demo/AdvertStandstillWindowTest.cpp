// A full-screen advert over the demo's level in the window: for the 30 seconds it shows, the
// game stands still (health, scaled and real time, the route and the player's place), the
// player's presses are not the game's, and the advert's own close event still arrives; once it
// is closed the game runs on. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/services/Advert.hpp"
#include "engine/services/AdvertService.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/demo/DemoWorld.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr int kThirtySeconds = 30 * 60;

struct Moment {
  int health;
  double time, realTime;
  Vector3 place;
  const WSKWaypoint* waypoint;
  bool operator==(const Moment&) const = default;
};

class AdvertStandstillWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    OpenDemoContent(world);
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  void Run(int frames, std::function<void(const FrameReport&)> onFrame = {}) {
    DesktopOptions options = ShotOptions(folder, frames);
    options.screenshot.clear();
    options.content = DemoContent();
    options.onFrame = std::move(onFrame);
    ASSERT_EQ(RunDesktop(world, options), 0);
  }
  Moment Now() const {
    const auto& controller = *world.FindFirst<WSKGameController>();
    const WSKPlayer& player = *controller.playerObject;
    return {player.health, world.GetTime().TimeSinceStart(), world.GetTime().RealTimeSinceStart(),
            player.GetObject().Position(), controller.currentWaypoint.Get()};
  }

  World world;
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
};

TEST_F(AdvertStandstillWindowTest, TheGameStandsStillBehindAThirtySecondAdvert) {
  Run(120);  // into the fight: enemies are out and travel has begun
  AdvertService& service = world.Extension<AdvertService>();
  service.Initialize([] {});
  Run(2);
  std::shared_ptr<InterstitialAd> advert = service.CreateInterstitial("advert over the level");
  int closed = 0;
  advert->onAdClosed.Add([&closed](Advert&) { ++closed; });
  advert->LoadAd(AdRequest::Builder().Build());
  Run(2);
  ASSERT_TRUE(advert->IsLoaded());
  ASSERT_FALSE(service.FullScreenShowing());

  Moment before{}, behind{};
  int stepped = 0, closedBehind = -1;
  constexpr int kShown = 1 + kThirtySeconds;
  // Shown while the window runs (a window that closes closes its adverts); thirty seconds of
  // frames with the player pressing the button, a key and moving the mouse all along; then Escape.
  Run(kShown + 30, [&](const FrameReport& report) {
    if (report.frame == 1) {
      advert->Show();
      before = Now();
    } else if (report.frame <= kShown) {
      stepped += report.stepped ? 1 : 0;
      Push(Motion(100 + report.frame % 50, 80, 1, 0));
      Push(MouseButton(SDL_BUTTON_LEFT, true, 100, 80));  // a release would close it
      Push(Key(SDLK_SPACE, report.frame % 2 == 0));
    }
    if (report.frame == kShown) {
      behind = Now();
      closedBehind = closed;
      EXPECT_TRUE(service.FullScreenShowing());
      Push(Key(SDLK_ESCAPE, true));
    }
  });
  EXPECT_EQ(stepped, 0) << "frames stepped behind the advert";
  EXPECT_EQ(behind, before);
  EXPECT_EQ(closedBehind, 0);
  // Its close arrived, and the game runs on.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(service.FullScreenShowing());
  EXPECT_GT(Now().time, before.time);
  EXPECT_GT(Now().realTime, before.realTime);
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
