// Start-up as level files order it: the controller comes before the player, so the first
// waypoint's designer actions run before the player's start hook, and a click scripted for the
// first frame comes after both.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Ui.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Checks what the first frames of a level do when a waypoint action or a click meets the player's
// and the controller's own start-up. The fixture stages a waypoint, the interface and a game-over
// canvas; a test queues its action, steps the scene and reads the state of player and controller.
// Waypoint actions must be queued before the first frame, since they already run in it.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first = &scene.AddWaypoint("wp0", {0, 0, 0});
    canvas = &scene.AddInterface();
    gameOver = &scene.Stage("GameOverCanvas");
    controller.gameOverCanvas = gameOver;
  }
  void OnArrival(const std::string& call, int argument) {
    first->specialFunctions.push_back(GameScene::Call(player.GetObject(), call, argument));
  }

  // Declared first because the two references below bind to its members.
  GameScene scene;
  WSKGameController& controller = scene.controller;
  WSKPlayer& player = scene.player;
  WSKWaypoint* first = nullptr;
  Object* canvas = nullptr;
  Object* gameOver = nullptr;
};

struct HealthCase {
  const char* name;
  int change;
  int health;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class FirstWaypointHealthTest : public StartUpTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(FirstWaypointHealthTest, CountsFromTheConfiguredMaximum) {
  OnArrival("ChangeHealth", GetParam().change);
  scene.Frames(2);
  EXPECT_EQ(player.health, GetParam().health);
  EXPECT_EQ(player.healthMax, 10) << "the configured health, not the health at the start hook";
  EXPECT_EQ(player.healthGrid->Children().size(), 10u) << "one icon per point of the maximum";
  EXPECT_FALSE(player.isDead);
  EXPECT_FALSE(controller.isGameOver);
}

// The maximum is 10, so a gain of 1 is held at 10 and a loss of 3 leaves 7. A start hook that
// refilled the health after the action would give 10 in the second case and fail it.
INSTANTIATE_TEST_SUITE_P(Changes, FirstWaypointHealthTest,
                         ::testing::Values(HealthCase{"GainAtFullHealth", 1, 10}, HealthCase{"Loss", -3, 7}),
                         CaseName());

TEST_F(StartUpTest, PlayerOnesDeathAtTheFirstWaypointEndsTheGame) {
  OnArrival("ChangeHealth", -100);
  scene.Frames(1);
  EXPECT_TRUE(player.isDead);
  EXPECT_TRUE(controller.isGameOver) << "\"GameOver\" reached the controller before the player started";
  EXPECT_EQ(controller.EndingStarted(), GameEnd::Ending::GameOver);
  EXPECT_FALSE(canvas->ActiveSelf());
  // The canvas appears after a delay, which the next check puts at two seconds from the start,
  // give or take two frames.
  ASSERT_GT(scene.FramesUntil([&] { return gameOver->ActiveSelf(); }), 0);
  EXPECT_NEAR(scene.world.GetTime().TimeSinceStart(), 2, 2 * GameScene::kFrame);
}

TEST_F(StartUpTest, AClickInTheFirstFrameActsAfterStartUp) {
  auto& pause = scene.Stage("ButtonPause", canvas).AddComponent<Button>();
  Action action = GameScene::Call(controller.GetObject(), "Pause", 0);
  // Call fills in an integer, so the argument is turned into a bool before the action is added to
  // the button's list.
  action.argument.kind = ArgumentKind::Bool;
  action.argument.boolValue = true;
  pause.onClick.push_back(action);
  scene.Begin();
  // Posted after Begin but before the first step, so the click waits for that frame.
  scene.world.PostInterfaceEvent([this] { Ui::ClickButtonByPath(scene.world, "GameCanvas/ButtonPause"); });
  scene.Frames(1);
  EXPECT_TRUE(controller.isPaused);
  EXPECT_EQ(scene.world.GetTime().TimeScale(), 0) << "start-up's time scale 1 came before the pause";
}

}  // namespace
}  // namespace Waystrike::Testing
