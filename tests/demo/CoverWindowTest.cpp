// Cover in the demo as a player meets it: at the Cover waypoint the hide key held slides the view
// down behind the crate, not into it; the crate fills the lower picture, the gun stays in the
// hand and the HIDE button stays on screen, upside down and saying LEAVE COVER in amber while
// hiding. The screenshots are kept in build/default/demo-window/cover*.png. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "app/StartAt.hpp"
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
bool LabelWhite(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool LabelAmber(Pixel p) { return p.r > 200 && p.g > 130 && p.g < 215 && p.b < 120; }

// The hide button's box, from the top-left.
int ButtonPixels(const Picture& shot, bool (*wanted)(Pixel)) { return CountPixels(shot, 16, 652, 190, 56, wanted); }

/// Level1 played by the bot up to the Cover waypoint, standing.
const WSKGameController* AtTheCover(World& world) {
  if (!LoadDemo(world, "Level1")) return nullptr;
  App::Bot bot({1, 1.0});
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  const bool reached = BotPlaysUntil(world, bot, [&] {
    return controller->currentWaypoint->GetObject().Name() == "Cover" && !controller->playerMoving;
  });
  return reached ? controller : nullptr;
}

TEST(CoverWindowTest, TheHideButtonSaysHideUntilThePlayerHides) {
  WAYSTRIKE_NEEDS_DISPLAY();
  World world;
  const WSKGameController* controller = AtTheCover(world);
  ASSERT_NE(controller, nullptr) << "the bot never reached the cover";
  const auto path = DemoPictures() / "cover-offered.png";
  ASSERT_EQ(RunDesktop(world, DemoShotOptions(path, 10)), 0);
  ASSERT_FALSE(controller->playerObject->hidingObject);
  const Picture shot(path);
  ASSERT_TRUE(shot.Valid());
  EXPECT_GT(ButtonPixels(shot, LabelWhite), 100) << "HIDE, in white";
  EXPECT_LT(ButtonPixels(shot, LabelAmber), 20) << "no LEAVE COVER before hiding";
}

TEST(CoverWindowTest, TheViewHidesBehindTheCrateWithTheGunInHandAndTheButtonOnScreen) {
  WAYSTRIKE_NEEDS_DISPLAY();
  World world;
  const WSKGameController* controller = AtTheCover(world);
  ASSERT_NE(controller, nullptr) << "the bot never reached the cover";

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
  EXPECT_GT(ButtonPixels(shot, LabelAmber), 150) << "LEAVE COVER, in amber";
  EXPECT_LT(ButtonPixels(shot, LabelWhite), 20) << "no HIDE while hiding";
}

// The Depot's cover, the kit's route/cover template at the Gantry, hides the player on arrival
// (autoHide): the crouched view is below the crate's top, and the crate fills the lower picture.
TEST(CoverWindowTest, AtTheDepotsGantryThePlayerHidesOnArrivalBelowTheCratesTop) {
  WAYSTRIKE_NEEDS_DISPLAY();
  World world;
  ASSERT_TRUE(LoadDemo(world, "Depot"));
  std::string error;
  ASSERT_TRUE(App::StartAt(world, "Gantry", error)) << error;
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  for (int frame = 0; frame < 60; ++frame) world.Step(kDemoFrameTime);
  ASSERT_TRUE(controller->playerObject->hidingObject) << "the player hides on arrival, holding nothing";
  const Object& cover = controller->playerObject->hidingObject->GetObject();
  const Object& crate = *cover.FindChild("Crate");
  const float eye = controller->playerObject->playerHead->Position().y;
  EXPECT_LT(eye + 0.1f, crate.Position().y + crate.LossyScale().y / 2) << "the crate's top above the crouched eye";

  const auto path = DemoPictures() / "depot-cover.png";
  ASSERT_EQ(RunDesktop(world, DemoShotOptions(path, 20)), 0);
  const Picture shot(path);
  ASSERT_TRUE(shot.Valid());
  EXPECT_GT(CountPixels(shot, 0, 420, kDemoWidth, 300, CrateBrown), 200000) << "the crate fills the lower picture";
  EXPECT_GT(CountPixels(shot, 790, 480, 120, 200, GunGrey), 3000) << "the gun in the hand";
  EXPECT_GT(ButtonPixels(shot, LabelAmber), 150) << "LEAVE COVER, in amber";
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
