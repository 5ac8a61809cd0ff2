// Cover in the demo as a player meets it: at the Cover waypoint the hide key held slides the view
// down behind the crate, not into it; the crate fills the lower picture, the gun stays in the
// hand and the HIDE button stays on screen, upside down while hiding. The screenshot is kept in
// build/default/demo-window/cover.png. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKHittable.hpp"
#include "tests/demo/DemoPictures.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

bool CrateBrown(Pixel p) { return p.r > p.b + 15 && p.r >= p.g; }
bool GunGrey(Pixel p) { return std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 25 && p.r < 110; }

TEST(CoverWindowTest, TheViewHidesBehindTheCrateWithTheGunInHandAndTheButtonOnScreen) {
  WAYSTRIKE_NEEDS_DISPLAY();
  World world;
  ASSERT_TRUE(LoadDemo(world, "Level1"));
  App::Bot bot({1, 1.0});
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] {
    return controller->currentWaypoint->GetObject().Name() == "Cover" && !controller->playerMoving;
  })) << "the bot never reached the cover";

  // Space, one of the hide keys, held from the window's second frame on.
  const auto path = DemoPictures() / "cover.png";
  DesktopOptions options = DemoShotOptions(path, 40);
  options.onFrame = [](const FrameReport& report) {
    if (report.frame == 2) Push(Key(SDLK_SPACE, true));
  };
  ASSERT_EQ(RunDesktop(world, options), 0);
  const WSKPlayer& player = *controller->playerObject;
  ASSERT_TRUE(player.hidingObject) << "the player hides";
  const Object& spot = player.hidingObject->GetObject();
  EXPECT_LT(glm::distance(player.GetObject().Position(), spot.Position()), 0.01f);
  const Object& crate = *spot.FindChild("Crate");
  EXPECT_GT(glm::length(crate.Position() - spot.Position()), 1.0f) << "the crate stands in front, not around the view";

  const Picture shot(path);
  ASSERT_TRUE(shot.Valid());
  // Slow motion runs here too: its blue edges tint the corners, so the crate is looked for in the middle.
  EXPECT_GT(CountPixels(shot, 300, 400, 700, 250, CrateBrown), 100000) << "the crate below the gun";
  EXPECT_LT(CountPixels(shot, 0, 0, kDemoWidth, 250, CrateBrown), 100000) << "over the crate, the fight";
  EXPECT_GT(CountPixels(shot, 790, 480, 120, 200, GunGrey), 3000) << "the gun in the hand";
  const Object* button = controller->gameCanvas->FindChild("ButtonHide");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->ActiveInHierarchy());
  EXPECT_EQ(button->LocalScale().y, -1) << "upside down while hiding";
  EXPECT_GT(CountPixels(shot, 16, 640, 140, 64, [](Pixel p) { return p.r + p.g + p.b > 450 && p.r > 120; }), 150)
      << "the HIDE button's label";
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
