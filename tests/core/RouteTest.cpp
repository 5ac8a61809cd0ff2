// Route travel: arrival, enemy activation and removal, travel steps, arrows and the end of
// the route.
#include <gtest/gtest.h>

#include "core/WSKWaypointArrow.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Message.hpp"
#include "interface/Messages.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Each test lays out waypoints, enemies and pickups in a small scene, steps it by whole frames and
// reads the outcome from the controller and from the player's object, which is what travels the
// route. Links, delays and enemy lists are set before the first step, because that step runs the
// start-up and arrives at the first waypoint. From there the controller counts enemies, waits,
// travels and ends the game by itself. The tests step in with a damage call, a message or a direct
// controller call. Delays are measured in scene time from a noted moment, with about a frame of
// slack.
class RouteTest : public ::testing::Test {
 protected:
  GameScene scene;
  WSKGameController& controller = scene.controller;
  Object& view = scene.player.GetObject();

  // Compares addresses, so it turns true on arrival at that very waypoint and stays true until the
  // next arrival, also while the view is already travelling on.
  bool At(const WSKWaypoint& waypoint) const { return controller.currentWaypoint == &waypoint; }
};

// The enemies get delays of 0, 1 and 2 seconds. All three count as left from the arrival on,
// although the later ones are still hidden.
TEST_F(RouteTest, EnemiesAppearAtTheirSpawnDelaysAndAllCount) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  std::vector<WSKEnemy*> enemies;
  for (int i = 0; i < 3; ++i) {
    WSKEnemy& enemy = scene.AddEnemy("Enemy" + std::to_string(i), {float(i), 0, 10});
    start.enemies.push_back({&enemy, float(i)});
    enemies.push_back(&enemy);
  }
  scene.Begin();
  for (WSKEnemy* enemy : enemies) EXPECT_FALSE(enemy->GetObject().ActiveSelf()) << "hidden at load";

  scene.Frames(1);  // start-up reaches the first waypoint
  EXPECT_EQ(controller.enemiesLeft, 3);
  const double arrival = scene.world.GetTime().TimeSinceStart();
  // The waits run one after another on the same clock, which works because the delays ascend.
  // Enemy 2, for example, must show no earlier than 2 seconds after arrival and less than one
  // frame past that; the 1e-4 absorbs rounding.
  for (int i = 0; i < 3; ++i) {
    Object& enemy = enemies[i]->GetObject();
    int frames = scene.FramesUntil([&] { return enemy.ActiveSelf(); });
    ASSERT_GT(frames, 0) << "enemy " << i;
    const double shown = scene.world.GetTime().TimeSinceStart() - arrival;
    EXPECT_GE(shown, i - 1e-4) << "enemy " << i;
    EXPECT_LT(shown, i + GameScene::kFrame + 1e-4) << "enemy " << i;
  }
  EXPECT_EQ(controller.enemiesLeft, 3);
  EXPECT_FALSE(controller.playerMoving);
}

TEST_F(RouteTest, AWaitingWaypointIsLeftMoveDelayAfterTheLastDeath) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& next = scene.AddWaypoint("wp1", {0, 0, 20});
  GameScene::Link(start, {&next});
  start.moveDelay = 0.5f;
  WSKEnemy& first = scene.AddEnemy("First", {0, 0, 10});
  WSKEnemy& second = scene.AddEnemy("Second", {1, 0, 10});
  start.enemies = {{&first, 0}, {&second, 0}};
  scene.Frames(5);

  first.ChangeHealth(-100);
  // About a second, twice the moveDelay, so a departure wrongly set off by the first death would
  // show by now.
  scene.Frames(60);
  EXPECT_EQ(controller.enemiesLeft, 1);
  EXPECT_FALSE(controller.playerMoving) << "one enemy is still alive";

  second.ChangeHealth(-100);
  // Read before another frame is stepped: the count falls within the damage call itself, and the
  // delay is timed from here.
  EXPECT_EQ(controller.enemiesLeft, 0);
  const double death = scene.world.GetTime().TimeSinceStart();
  // The next waypoint lies along z, so the first rise of z marks the departure.
  ASSERT_GT(scene.FramesUntil([&] { return view.Position().z > 0; }), 0);
  const double left = scene.world.GetTime().TimeSinceStart() - death;
  EXPECT_GE(left, 0.5 - 1e-4);
  EXPECT_LE(left, 0.5 + 2 * GameScene::kFrame + 1e-4);
}

TEST_F(RouteTest, AnEnemyOfAnEarlierWaypointStillLowersTheCount) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 10});
  // Set by hand because this enemy is on no waypoint's list, so no arrival would spawn it.
  enemy.isSpawned = true;
  scene.Frames(2);
  // Written after start-up, so that the arrival cannot overwrite it. The fall from 2 to 1 shows
  // that a death lowers the count without the current waypoint listing the enemy.
  controller.enemiesLeft = 2;  // as if another waypoint were current
  enemy.ChangeHealth(-100);
  EXPECT_EQ(controller.enemiesLeft, 1);
  (void)start;
}

struct StepCase {
  const char* name;
  float frameTime;
};

class TravelStepTest : public RouteTest, public ::testing::WithParamInterface<StepCase> {};

// The acceleration is added once per step and is not scaled by the frame time. Both frame rates
// must therefore give 10, 11 and 12; scaled by time, the second step at 20 frames a second would
// give only 10.05.
TEST_P(TravelStepTest, EachStepIsFasterByTheAcceleration) {
  scene.frameTime = GetParam().frameTime;
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  // Far enough that the view cannot arrive within the measured steps.
  WSKWaypoint& far = scene.AddWaypoint("wp1", {0, 0, 1000});
  GameScene::Link(start, {&far});
  start.moveAcceleration = 1;
  scene.Frames(1);  // arrival starts the travel, which waits its delay of 0 until the next frame
  std::vector<float> speeds;
  for (int i = 0; i < 3; ++i) {
    const float before = view.Position().z;
    scene.Frames(1);
    // Distance over frame time gives back the speed: at 20 frames a second the first step covers
    // 0.5 units, and 0.5 / 0.05 is 10.
    speeds.push_back((view.Position().z - before) / scene.frameTime);
  }
  ASSERT_EQ(speeds.size(), 3u);
  EXPECT_NEAR(speeds[0], 10, 1e-2);
  EXPECT_NEAR(speeds[1], 11, 1e-2);
  EXPECT_NEAR(speeds[2], 12, 1e-2);
  // The waypoint's own field is what gets raised: 10 plus one for each of the three steps. Leaving
  // the same waypoint again would start from 13.
  EXPECT_FLOAT_EQ(start.moveSpeed, 13) << "the raised speed stays in the waypoint";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TravelStepTest,
                         ::testing::Values(StepCase{"at_60_frames_a_second", 1.0f / 60},
                                           StepCase{"at_20_frames_a_second", 1.0f / 20}),
                         CaseName());

TEST_F(RouteTest, PauseAddsNoTravelSteps) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& far = scene.AddWaypoint("wp1", {0, 0, 1000});
  GameScene::Link(start, {&far});
  start.moveAcceleration = 1;
  // One frame to arrive and two travel steps, which raise the speed from 10 to 12. Had the 30
  // paused frames counted as steps, it would end at 42.
  scene.Frames(3);
  controller.Pause(false);
  scene.Frames(30);
  EXPECT_FLOAT_EQ(start.moveSpeed, 12);
}

TEST_F(RouteTest, LookAtWaypointArrivesWhateverTheRotation) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  start.lookAtWaypoint = true;
  // Straight ahead but turned by 90 degrees, so position and rotation can be judged apart.
  WSKWaypoint& turned = scene.AddWaypoint("wp1", {0, 0, 5}, {0, 90, 0});
  GameScene::Link(start, {&turned});
  const int frames = scene.FramesUntil([&] { return At(turned); });
  ASSERT_GT(frames, 0);
  EXPECT_LE(glm::distance(view.Position(), turned.GetObject().Position()), 0.5f);
  // The view faced the waypoint, not along the waypoint's own rotation, so nearly the whole 90
  // degrees still separate them. With lookAtWaypoint on, distance alone decides the arrival.
  EXPECT_GT(Math::Angle(view.Rotation(), turned.GetObject().Rotation()), 45) << "arrived without turning";
}

TEST_F(RouteTest, WithoutLookAtWaypointTheViewTurnsToWithinOneDegree) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& turned = scene.AddWaypoint("wp1", {0, 0, 5}, {0, 90, 0});
  GameScene::Link(start, {&turned});
  // Close enough after 4.5 units at 10 units a second; the turn takes longer.
  scene.Frames(30);
  EXPECT_LE(glm::distance(view.Position(), turned.GetObject().Position()), 0.5f);
  // The view is already within half a unit, yet this is no arrival: with lookAtWaypoint off, the
  // rotation must match as well.
  EXPECT_FALSE(At(turned));
  ASSERT_GT(scene.FramesUntil([&] { return At(turned); }), 0);
  EXPECT_LE(Math::Angle(view.Rotation(), turned.GetObject().Rotation()), 1);
}

TEST_F(RouteTest, TheEndOfTheGameStopsTheViewAndItsClip) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& far = scene.AddWaypoint("wp1", {0, 0, 100});
  GameScene::Link(start, {&far});
  auto& clips = view.AddComponent<ClipPlayer>();
  start.startAnimation = MakeClip("Leave", 10);
  clips.clips = {start.startAnimation};
  scene.Frames(10);
  // Both the clip and the travel must be under way here, or the checks after the game over would
  // pass without anything having been stopped.
  ASSERT_TRUE(clips.IsPlaying("Leave"));
  ASSERT_TRUE(controller.playerMoving);

  controller.GameOver(2);
  // One frame is let through before the position is noted, so the test demands a standstill from
  // the frame after the call, not within it.
  scene.Frames(1);
  const Vector3 stopped = view.Position();
  scene.Frames(30);
  EXPECT_EQ(view.Position(), stopped);
  EXPECT_FALSE(clips.IsPlaying());
  EXPECT_FALSE(controller.Route().IsTravelling());
  EXPECT_FALSE(At(far));
}

TEST_F(RouteTest, TravelChainsAcrossWaypointsWithoutEnemies) {
  WSKWaypoint& a = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& b = scene.AddWaypoint("wp1", {0, 0, 2});
  WSKWaypoint& c = scene.AddWaypoint("wp2", {0, 0, 4});
  GameScene::Link(a, {&b});
  GameScene::Link(b, {&c});
  b.moveDelay = 0.25f;
  ASSERT_GT(scene.FramesUntil([&] { return At(b); }), 0);
  const double reached = scene.world.GetTime().TimeSinceStart();
  // Arrival already counts within half a unit of the waypoint, so the view may stand short of z =
  // 2. The departure is measured from where it really stopped.
  const float there = view.Position().z;
  ASSERT_GT(scene.FramesUntil([&] { return view.Position().z > there + 1e-4f; }), 0);
  EXPECT_GE(scene.world.GetTime().TimeSinceStart() - reached, 0.25 - 1e-4) << "left after its moveDelay";
  EXPECT_GT(scene.FramesUntil([&] { return At(c); }), 0);
}

TEST_F(RouteTest, AStartWhileTravellingIsIgnored) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& ahead = scene.AddWaypoint("wp1", {0, 0, 10});
  // Off to the side, so that any move toward it would change x, which the way to the other
  // waypoint leaves at 0.
  WSKWaypoint& aside = scene.AddWaypoint("wp2", {10, 0, 0});
  GameScene::Link(start, {&ahead});
  scene.Frames(5);
  ASSERT_TRUE(controller.Route().IsTravelling());
  SendMessage(controller.GetObject(), Messages::MoveToWaypoint, &aside, Delivery::ReceiverRequired);
  ASSERT_GT(scene.FramesUntil([&] { return At(ahead); }), 0);
  EXPECT_NEAR(view.Position().x, 0, 1e-4) << "never turned toward the second target";
}

TEST_F(RouteTest, ACrossroadsOffersOneArrowPerBranchAndTheMessageTravels) {
  WSKWaypoint& crossing = scene.AddWaypoint("wp0", {0, 0, 0});
  std::vector<WSKWaypoint*> branches = {&scene.AddWaypoint("left", {-10, 0, 10}),
                                        &scene.AddWaypoint("ahead", {0, 0, 10}),
                                        &scene.AddWaypoint("right", {10, 0, 10})};
  GameScene::Link(crossing, branches);
  Object& arrowTemplate = scene.world.CreateTemplate("Arrow");
  controller.waypointArrow = &arrowTemplate.AddComponent<WSKWaypointArrow>();
  scene.Frames(3);

  std::vector<WSKWaypointArrow*> arrows = scene.world.FindAll<WSKWaypointArrow>();
  // One arrow for each branch; the template they are copied from is not among those found.
  ASSERT_EQ(arrows.size(), 3u);
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    // Relies on the arrows being found in the order of the waypoint's branches.
    EXPECT_EQ(arrows[i]->targetWaypoint, branches[i]);
    // The crossing is at the origin, so a branch's position is also its direction. A dot product
    // above 0.999 allows a deviation of about 2.5 degrees.
    Vector3 toBranch = glm::normalize(branches[i]->GetObject().Position());
    EXPECT_GT(glm::dot(arrows[i]->GetObject().Forward(), toBranch), 0.999f) << "arrow " << i;
  }
  EXPECT_FALSE(controller.Route().IsTravelling()) << "nothing else starts the travel";

  // The same message that is ignored during travel is obeyed here, since the view is standing
  // still.
  SendMessage(controller.GetObject(), Messages::MoveToWaypoint, branches[1],
              Delivery::ReceiverRequired);
  EXPECT_GT(scene.FramesUntil([&] { return At(*branches[1]); }), 0);
}

TEST_F(RouteTest, TheEndOfTheRouteStartsVictoryHalfASecondLater) {
  WSKWaypoint& last = scene.AddWaypoint("wp0", {0, 0, 0});
  // An empty list ends the route on arrival. The default list holds one empty slot and would
  // merely stop it, as the next test shows.
  last.nextWaypoint.clear();
  Object& victory = scene.Stage("VictoryCanvas");
  controller.victoryCanvas = &victory;
  Object& game = scene.AddInterface();
  scene.Frames(1);
  // The game is over at once on arrival; only the canvas waits out the half second.
  EXPECT_TRUE(controller.isGameOver);
  EXPECT_FALSE(victory.ActiveSelf());
  const double reached = scene.world.GetTime().TimeSinceStart();
  ASSERT_GT(scene.FramesUntil([&] { return victory.ActiveSelf(); }), 0);
  EXPECT_NEAR(scene.world.GetTime().TimeSinceStart() - reached, 0.5, GameScene::kFrame + 1e-4);
  scene.Frames(1);
  EXPECT_EQ(scene.world.FindByPath("GameCanvas"), nullptr) << "the game canvas goes at victory";
  (void)game;
}

TEST_F(RouteTest, AnEmptyFirstSlotStopsTheRoute) {
  scene.AddWaypoint("wp0", {0, 0, 0});  // the default list: one empty slot
  scene.Frames(60);
  EXPECT_FALSE(controller.isGameOver);
  EXPECT_FALSE(controller.Route().IsTravelling());
  EXPECT_EQ(view.Position(), Vector3(0, 0, 0));
}

// The list of next waypoints keeps its default empty slot, as in the test above. There, arriving
// without enemies leaves the game running; here, killing the last enemy ends it.
TEST_F(RouteTest, ACleanedWaypointWithoutNextWaypointEndsTheRoute) {
  WSKWaypoint& last = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  last.enemies = {{&enemy, 0}};
  scene.Frames(3);
  EXPECT_FALSE(controller.isGameOver);
  enemy.ChangeHealth(-100);
  scene.Frames(1);
  EXPECT_TRUE(controller.isGameOver);
}

TEST_F(RouteTest, EnemiesThatAreNotWaitedForGoRemoveEnemiesDelayAfterLeaving) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& next = scene.AddWaypoint("wp1", {0, 0, 100});
  GameScene::Link(start, {&next});
  start.waitForEnemies = false;
  start.removeEnemiesDelay = 1;
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  start.enemies = {{&enemy, 0}};
  // With waitForEnemies off, the travel starts although the enemy is alive.
  scene.Frames(2);  // arrival, then the first frame of play starts the travel
  EXPECT_TRUE(controller.playerMoving);
  ASSERT_TRUE(enemy.GetObject().ActiveSelf());
  const int frames = scene.FramesUntil([&] { return !enemy.GetObject().ActiveSelf(); });
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_FALSE(enemy.isDead) << "removed, not killed";
  // A removal is no kill and leaves the count alone. The next waypoint is 100 units off, some ten
  // seconds away, so no arrival has reset the count in the meantime.
  EXPECT_EQ(controller.enemiesLeft, 1);
}

TEST_F(RouteTest, AKilledEnemyListedAgainReturnsWithFullHealth) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  start.enemies = {{&enemy, 0}};
  scene.Frames(3);
  enemy.ChangeHealth(-100);
  ASSERT_TRUE(enemy.isDead);
  ASSERT_FALSE(enemy.GetObject().ActiveSelf());

  // Runs the spawn routine directly with no delay, in place of travelling to a second waypoint
  // that lists the same enemy.
  controller.StartRoutine(controller.Route().SpawnEnemy(&enemy, 0));
  scene.Frames(1);
  EXPECT_TRUE(enemy.GetObject().ActiveSelf());
  EXPECT_FALSE(enemy.isDead);
  EXPECT_FLOAT_EQ(enemy.health, 10);
}

TEST_F(RouteTest, ArrivalRunsTheDesignerActionsAndSwitchesItsPickupsOn) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKPickup& pickup = scene.AddPickup("Medkit", {0, 0, 3});
  start.pickups = {&pickup};
  Object& target = scene.Stage("Target");
  auto& barrel = target.AddComponent<WSKDestroyable>();
  // The action is bound by the method's name and carries its argument. The barrel starts with 10
  // health, so a single run leaves 3; a second run would be noticed.
  start.specialFunctions.push_back(GameScene::Call(target, "ChangeHealth", -7));
  scene.Begin();
  EXPECT_FALSE(pickup.GetObject().ActiveSelf()) << "hidden at load";
  scene.Frames(1);
  EXPECT_TRUE(pickup.GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(barrel.health, 3);
  scene.Frames(5);
  EXPECT_TRUE(pickup.GetObject().ActiveSelf()) << "stays on once switched on";
}

}  // namespace
}  // namespace Waystrike::Testing
