// The demo's crossroads as a player meets it, in both levels: the bot plays headless up to the
// crossroads, then the window shows the moment of choice once the view has turned. Both arrows
// must be on screen, one on each side, each with its branch's name above it. The screenshots
// are kept in build/default/demo-window/. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "app/Bot.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "tests/demo/DemoPictures.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

bool ArrowGreen(Pixel p) { return p.g > 170 && p.r < 140 && p.b < 140; }
bool LabelYellow(Pixel p) { return p.r > 200 && p.g > 190 && p.b < 170 && p.b > 60; }

class CrossroadsWindowTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CrossroadsWindowTest, BothArrowsShowWithTheirNamesWhenTheChoiceStarts) {
  WAYSTRIKE_NEEDS_DISPLAY();
  const std::string level = GetParam();
  World world;
  ASSERT_TRUE(LoadDemo(world, level));
  App::Bot bot({1, 1.0});
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return !world.FindAll<WSKWaypointArrow>().empty(); }))
      << "the bot never reached the crossroads";
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  ASSERT_EQ(controller->currentWaypoint->GetObject().Name(), "Crossroads");

  // The window's own input holds nothing: the view turns and the choice waits.
  const auto path = DemoPictures() / ("crossroads-" + level + ".png");
  DesktopOptions options = DemoShotOptions(path, 60);
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(world.FindAll<WSKWaypointArrow>().size(), 2u) << "no arrow was chosen";
  const Picture shot(path);
  ASSERT_TRUE(shot.Valid());
  const int half = kDemoWidth / 2;
  EXPECT_GT(CountPixels(shot, 0, 300, half, 400, ArrowGreen), 2000) << "the left branch's arrow";
  EXPECT_GT(CountPixels(shot, half, 300, half, 400, ArrowGreen), 2000) << "the right branch's arrow";
  EXPECT_GT(CountPixels(shot, 0, 250, half, 250, LabelYellow), 150) << "the left branch's name";
  EXPECT_GT(CountPixels(shot, half, 250, half, 250, LabelYellow), 150) << "the right branch's name";
}

INSTANTIATE_TEST_SUITE_P(Levels, CrossroadsWindowTest, ::testing::Values("Level1", "Level1Coop"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Waystrike::Testing

#endif
