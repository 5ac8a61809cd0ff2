// The demo's crossroads as a player meets it, in every level: the bot plays headless up to the
// crossroads, then the window shows the moment of choice once the view has turned. Every arrow
// must be on screen, each in its own part of the picture from left to right, with its branch's
// name above it. The screenshots are kept in build/default/demo-window/. Needs a display.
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

struct Crossroads {
  std::string level;
  std::string waypoint;
  std::size_t arrows;
};

class CrossroadsWindowTest : public ::testing::TestWithParam<Crossroads> {};

TEST_P(CrossroadsWindowTest, EveryArrowShowsWithItsNameWhenTheChoiceStarts) {
  WAYSTRIKE_NEEDS_DISPLAY();
  const std::string level = GetParam().level;
  World world;
  ASSERT_TRUE(LoadDemo(world, level));
  App::Bot bot({1, 1.0});
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return !world.FindAll<WSKWaypointArrow>().empty(); }))
      << "the bot never reached the crossroads";
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  ASSERT_EQ(controller->currentWaypoint->GetObject().Name(), GetParam().waypoint);

  // The window's own input holds nothing: the view turns and the choice waits.
  const auto path = DemoPictures() / ("crossroads-" + level + ".png");
  DesktopOptions options = DemoShotOptions(path, 60);
  ASSERT_EQ(RunDesktop(world, options), 0);
  const std::size_t arrows = GetParam().arrows;
  EXPECT_EQ(world.FindAll<WSKWaypointArrow>().size(), arrows) << "no arrow was chosen";
  const Picture shot(path);
  ASSERT_TRUE(shot.Valid());
  const int part = kDemoWidth / static_cast<int>(arrows);
  for (std::size_t k = 0; k < arrows; ++k) {
    const int left = static_cast<int>(k) * part;
    EXPECT_GT(CountPixels(shot, left, 300, part, 400, ArrowGreen), 2000) << "branch " << k << "'s arrow";
    EXPECT_GT(CountPixels(shot, left, 250, part, 250, LabelYellow), 150) << "branch " << k << "'s name";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CrossroadsWindowTest,
                         ::testing::Values(Crossroads{"Level1", "Crossroads", 2},
                                           Crossroads{"Level1Coop", "Crossroads", 2},
                                           Crossroads{"Depot", "Junction", 3}),
                         [](const auto& info) { return info.param.level; });

}  // namespace
}  // namespace Waystrike::Testing

#endif
