// Two players in the demo's window, as they meet it: a fight of Level1Coop played by the bot,
// each player's hearts and score on its own side, player 2's in its own colour; and both end
// screens, victory and game over, in two columns, a player's each, with the hint that names the
// keys. The screenshots are kept in build/default/demo-window/ (coop-fight.png,
// coop-victory.png, coop-game-over.png). Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/demo/DemoPictures.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

bool Red(Pixel p) { return p.r > 150 && p.g < 90 && p.b < 110; }
bool White(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
// Player 2's colour, (0.5, 0.8, 1): brighter than the sky behind it.
bool Player2Blue(Pixel p) { return p.b > 240 && p.g > 180 && p.r < 170; }
// Player 2's hearts: a deeper blue than the sky behind them.
bool HeartBlue(Pixel p) { return p.b > 170 && p.r < 90 && p.b > p.g + 40; }
bool Gold(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 140; }

class CoopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { WAYSTRIKE_NEEDS_DISPLAY(); }

  /// Level1Coop played by the bot until both players have hit twice and the waypoint's message
  /// has gone.
  void Fight() {
    ASSERT_TRUE(LoadDemo(world, "Level1Coop"));
    controller = world.FindFirst<WSKGameController>();
    ASSERT_NE(controller->player2Object.Get(), nullptr);
    ASSERT_TRUE(BotPlaysUntil(world, bot, [&] {
      return controller->playerObject->hitCount >= 2 && controller->player2Object->hitCount >= 2 &&
             world.FindByPath("Message(Clone)") == nullptr;
    }));
  }
  Picture Show(const std::string& name, int frames) {
    const auto path = DemoPictures() / (name + ".png");
    EXPECT_EQ(RunDesktop(world, DemoShotOptions(path, frames)), 0);
    return Picture(path);
  }

  World world;
  App::Bot bot{{1, 1.0}};
  WSKGameController* controller = nullptr;
};

TEST_F(CoopWindowTest, EachPlayerFightsWithItsOwnSide) {
  Fight();
  const Picture fight = Show("coop-fight", 2);
  ASSERT_TRUE(fight.Valid());
  EXPECT_GT(CountPixels(fight, 16, 16, 230, 32, Red), 800) << "player 1's hearts, top left";
  EXPECT_GT(CountPixels(fight, 1034, 16, 230, 32, HeartBlue), 800) << "player 2's hearts, top right, in blue";
  EXPECT_LT(CountPixels(fight, 1034, 16, 230, 32, Red), 20);
  EXPECT_GT(CountPixels(fight, 16, 60, 150, 40, White), 100) << "player 1's score under its hearts";
  EXPECT_LT(CountPixels(fight, 16, 60, 150, 40, Player2Blue), 20);
  EXPECT_GT(CountPixels(fight, 1114, 60, 150, 40, Player2Blue), 100) << "player 2's score, in its colour";
  EXPECT_LT(CountPixels(fight, 1114, 60, 150, 40, White), 20);
}

// The two columns of figures: player 1's in white, player 2's beside them in its colour; the
// title in the screen's colour and the hint naming the keys below.
TEST_F(CoopWindowTest, BothEndScreensShowAColumnEachPlayer) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "victory" : "game over");
    Fight();
    if (won) controller->Victory(0);
    else controller->GameOver(0);
    const Picture end = Show(won ? "coop-victory" : "coop-game-over", 60);
    ASSERT_TRUE(end.Valid());
    EXPECT_GT(CountPixels(end, 400, 145, 480, 70, won ? Gold : Red), 1500) << "the title";
    EXPECT_LT(CountPixels(end, 400, 145, 480, 70, won ? Red : Gold), 100) << "only the title";
    EXPECT_GT(CountPixels(end, 680, 235, 105, 175, White), 800) << "player 1's column";
    EXPECT_LT(CountPixels(end, 680, 235, 105, 175, Player2Blue), 20);
    EXPECT_GT(CountPixels(end, 815, 235, 110, 175, Player2Blue), 300) << "player 2's column";
    EXPECT_LT(CountPixels(end, 815, 235, 110, 175, White), 20);
    EXPECT_GT(CountPixels(end, 460, 425, 360, 50, White), 600) << "the hint: RETURN and ESCAPE";
  }
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
