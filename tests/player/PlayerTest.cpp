// Player state: interface binding, health icons and their clips, score label, death of
// player 1 and player 2, the hurt interval.
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Message.hpp"
#include "engine/ui/Text.hpp"
#include "interface/Messages.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Exercises the player's state on a scene with a full interface: binding at the start, health and
// score changes, death, and calls that arrive as messages. The first frame runs the player's
// start, which finds the interface objects and builds the health icons, so values that the start
// reads are set before it and the rest after it. The tests then call the player directly or send
// it a message, and read the result from its fields, from the clips playing on the icons and from
// the controller.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.AddWaypoint("wp0", {0, 0, 0});
    canvas = &scene.AddInterface();
  }

  // Icons are addressed by their place in the grid, so icon 0 stands for the first health point.
  // The grid is bound and filled at the start, so a frame must have run before this is called.
  ClipPlayer& IconClips(int icon) {
    return *player.healthGrid->Children()[icon]->FindChild("HealthIcon")->GetComponent<ClipPlayer>();
  }
  /// The icons whose clip `clip` is playing.
  std::vector<int> Playing(std::string_view clip) {
    std::vector<int> icons;
    for (int i = 0; i < static_cast<int>(player.healthGrid->Children().size()); ++i) {
      if (IconClips(i).IsPlaying(clip)) icons.push_back(i);
    }
    return icons;
  }

  // Declared first because the two references below are bound to its members during construction.
  GameScene scene;
  WSKPlayer& player = scene.player;
  WSKGameController& controller = scene.controller;
  Object* canvas = nullptr;
};

TEST_F(PlayerTest, StartBindsTheInterfaceAndBuildsOneIconPerHealthPoint) {
  scene.Frames(1);
  EXPECT_EQ(player.playerInterface.Get(), canvas->FindChild("PlayerInterface"));
  EXPECT_EQ(player.crosshair.Get(), canvas->FindChild("PlayerInterface/Crosshair"));
  // The maximum is the health at the start, which also sets the number of icons.
  EXPECT_EQ(player.healthMax, 10);
  ASSERT_TRUE(player.healthGrid);
  EXPECT_EQ(player.healthGrid->Children().size(), 10u);
  EXPECT_EQ(player.scoreText.Get(), canvas->FindChild("TextScore")->GetComponent<Text>());
  EXPECT_EQ(player.scoreText->text, "0");
}

TEST_F(PlayerTest, ASingleHealthPointMakesNoCopies) {
  // Set before the first frame, because the icons are built from the health found at the start.
  // The icon already in the grid serves as the first one, so one point needs no copy.
  player.health = 1;
  scene.Frames(1);
  EXPECT_EQ(player.healthGrid->Children().size(), 1u);
}

TEST_F(PlayerTest, AGainPlaysOnTheRefilledIconsOnly) {
  scene.Frames(1);
  player.hurtTimeCount = 0;
  player.health = 8;
  player.ChangeHealth(3);
  EXPECT_EQ(player.health, 10);
  // 8 + 3 is held at 10, so two points were really gained, and their icons are 8 and 9 counted
  // from zero.
  EXPECT_EQ(Playing("HealthGain"), (std::vector<int>{8, 9}));
}

TEST_F(PlayerTest, ALossPlaysOnTheNewHealthIconAndStartsTheHurtInterval) {
  scene.Frames(1);
  // Clears any running interval, which would otherwise hold back the clip.
  player.hurtTimeCount = 0;
  player.health = 5;
  player.ChangeHealth(-1);
  EXPECT_EQ(player.health, 4);
  // The new health doubles as the index of the lost icon: going from 5 to 4 empties the fifth
  // icon, number 4.
  EXPECT_EQ(Playing("HealthLose"), (std::vector<int>{4}));
  EXPECT_FLOAT_EQ(player.hurtTimeCount, 1);

  // Stopped by hand, so a clip found playing later could only come from the second loss.
  IconClips(4).Stop();
  // Half a second at 60 frames a second, so the second loss falls in the middle of the one-second
  // interval.
  scene.Frames(30);
  player.ChangeHealth(-1);
  EXPECT_EQ(player.health, 3) << "the interval holds back the clip, not the loss";
  EXPECT_TRUE(Playing("HealthLose").empty());
  // 61 frames in all, just over one second. Had the second loss restarted the interval, about half
  // a second would still be left here.
  scene.Frames(31);
  EXPECT_LE(player.hurtTimeCount, 0);
}

TEST_F(PlayerTest, ALossBelowZeroClampsAndKillsPlayerOne) {
  scene.Frames(1);
  player.hurtTimeCount = 0;
  player.health = 5;
  player.ChangeHealth(-20);
  EXPECT_EQ(player.health, 0);
  EXPECT_EQ(Playing("HealthLose"), (std::vector<int>{0}));
  EXPECT_TRUE(player.isDead);
  EXPECT_TRUE(controller.isGameOver) << "\"GameOver\" reached the controller";
  EXPECT_FALSE(canvas->ActiveSelf());
}

TEST_F(PlayerTest, TheDeathOfPlayerOnePushesItsBody) {
  auto& body = player.GetObject().AddComponent<RigidBody>();
  body.isKinematic = true;
  // Without gravity, any speed measured after the death comes from the push.
  body.useGravity = false;
  auto& collider = player.GetObject().AddComponent<Collider>();
  collider.SetEnabled(false);
  scene.Frames(1);
  player.Die();
  EXPECT_TRUE(collider.Enabled());
  scene.Frames(2);
  EXPECT_FALSE(body.isKinematic);
  EXPECT_GT(glm::length(body.Velocity()), 0);
  EXPECT_LT(body.Velocity().z, 0) << "pushed away from a point one unit ahead";
}

TEST_F(PlayerTest, TheDeathOfPlayerTwoOnlyRemovesItsInterface) {
  WSKPlayer& player2 = scene.AddPlayer2();
  Object& message = scene.Stage("DeadMessage", player2.playerInterface.Get());
  scene.Frames(1);
  ASSERT_EQ(player2.deadMessage.Get(), &message);
  EXPECT_FALSE(message.ActiveSelf()) << "a message found at start is hidden";

  player2.Die();
  EXPECT_TRUE(message.ActiveInHierarchy());
  // The message has to move out of the interface before that is switched off, or it would vanish
  // with its parent.
  EXPECT_EQ(message.Parent(), canvas);
  EXPECT_FALSE(player2.playerInterface->ActiveSelf());
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_TRUE(canvas->ActiveSelf());
}

TEST_F(PlayerTest, DyingTwiceDoesNothingTheSecondTime) {
  scene.Frames(1);
  player.Die();
  // Switched back on as a probe, since a second death that ran in full would hide it again.
  canvas->SetActive(true);
  player.Die();
  EXPECT_TRUE(canvas->ActiveSelf());
}

TEST_F(PlayerTest, TheScoreLabelShowsTheSignedScore) {
  auto& label = *canvas->FindChild("TextScore");
  auto& pulse = label.AddComponent<ClipPlayer>();
  pulse.clip = MakeClip("Pulse");
  // Keeps the clip from starting by itself, so it can be playing only because the score changed.
  pulse.playAutomatically = false;
  scene.Frames(1);
  player.score = 20;
  player.ChangeScore(-50);
  EXPECT_EQ(player.score, -30);
  EXPECT_EQ(label.GetComponent<Text>()->text, "-30");
  EXPECT_TRUE(pulse.IsPlaying("Pulse"));
}

TEST_F(PlayerTest, AHealthMessageReachesThePlayer) {
  scene.Frames(1);
  player.health = 4;
  SendMessageUpwards(player.GetObject(), Messages::ChangeHealth, 2.0f);
  EXPECT_EQ(player.health, 6);
}

struct CounterCase {
  const char* name;
  const char* call;
  int argument;
  int times;
  int score;
  int weaponIndex;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// the interface alone; TestWithParam would bring in that base a second time.
class DesignerCounterTest : public PlayerTest, public ::testing::WithParamInterface<CounterCase> {};

// Designer actions send any whole number, any number of times: the counters they drive hold at
// the int range, and a weapon index outside the slots is never read.
TEST_P(DesignerCounterTest, HoldWithinRange) {
  const CounterCase& c = GetParam();
  player.score = 0;
  scene.Frames(1);
  for (int i = 0; i < c.times; ++i) {
    // The method is reached by its name, as a designer action would reach it, and a receiver is
    // required, so a misspelt name cannot pass unnoticed.
    SendMessage(player.GetObject(), MessageName(c.call), Argument::Int(c.argument), Delivery::ReceiverRequired);
  }
  // Sent after the index was pushed out of range: stepping on from the largest int must not
  // overflow, and both that and -5 have to lead back to slot 0.
  SendMessage(player.GetObject(), MessageName("NextWeapon"), {}, Delivery::ReceiverRequired);
  EXPECT_EQ(player.score, c.score);
  EXPECT_EQ(player.scoreText->text, std::to_string(c.score));
  EXPECT_EQ(player.weaponIndex, c.weaponIndex);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// In the score cases the first call moves 0 to the limit and the second has to hold it there
// instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Actions, DesignerCounterTest,
    ::testing::Values(CounterCase{"ScoreAboveTheTop", "ChangeScore", kMax, 2, kMax, 0},
                      CounterCase{"ScoreBelowTheBottom", "ChangeScore", kMin, 2, kMin, 0},
                      CounterCase{"WeaponIndexAtTheTop", "SetWeapon", kMax, 1, 0, 0},
                      CounterCase{"WeaponIndexBelowTheSlots", "SetWeapon", -5, 1, 0, 0}),
    CaseName());

TEST_F(PlayerTest, AKillBonusHoldsWithinRange) {
  auto& barrel = scene.Stage("Barrel").AddComponent<WSKDestroyable>();
  barrel.bonus = std::numeric_limits<int>::max();
  scene.Frames(1);
  SendMessage(barrel.GetObject(), Messages::SetBonusMultiplier, 3);
  // Names who gets the bonus; the death then adds it to this player's score.
  barrel.SetHitter(&player);
  barrel.Die();
  // Three times the largest int does not fit, so the product has to be held at the limit before it
  // reaches the score.
  EXPECT_EQ(player.score, std::numeric_limits<int>::max());
}

TEST_F(PlayerTest, EnemyDeathsCountDownWithinRange) {
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  enemy.isSpawned = true;
  scene.Frames(1);
  // One above the lowest int: the first message reaches the limit and the other two must leave it
  // there.
  controller.enemiesLeft = std::numeric_limits<int>::min() + 1;
  for (int i = 0; i < 3; ++i) SendMessage(enemy.GetObject(), MessageName("EnemyDead"), {}, Delivery::ReceiverRequired);
  EXPECT_EQ(controller.enemiesLeft, std::numeric_limits<int>::min());
}

TEST(PlayerWarningTest, APlayerWithoutDefaultWeaponIsReported) {
  GameScene scene;
  scene.AddWaypoint("wp0", {0, 0, 0});
  scene.player.weapons.clear();
  // Has to exist before the frame that logs the warning, as the weapon list is checked at the
  // start.
  LogCapture log;
  scene.Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "No default weapon assigned. Please assign at least one weapon in the weapons list or "
                           "you won't be able to shoot"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Waystrike::Testing
