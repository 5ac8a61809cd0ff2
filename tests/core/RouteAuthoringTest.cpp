// The route as level makers author it: enemies and pickups placed switched off, and one enemy
// listed by two waiting waypoints.
#include <gtest/gtest.h>

#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Runs short routes whose enemies and pickups are set up in unusual ways and watches which objects
// become active. Each test stages its waypoints, links them, fills their enemy and pickup lists
// and then steps frames, which publishes the level on the first call. Killing the enemy with a
// large health loss is what lets the player move on.
class RouteAuthoringTest : public ::testing::Test {
 protected:
  GameScene scene;
  WSKGameController& controller = scene.controller;
};

TEST_F(RouteAuthoringTest, EnemiesAndPickupsPlacedSwitchedOffAppearWhenTheirWaypointIsReached) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  GameScene::Link(start, {&scene.AddWaypoint("wp1", {0, 0, 5})});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 10});
  WSKPickup& pickup = scene.AddPickup("Medkit", {1, 0, 3});
  enemy.GetObject().SetActive(false);
  pickup.GetObject().SetActive(false);
  // The second value is the delay in seconds: 0.5 s is 30 frames, so the limit of 60 below leaves
  // ample room.
  start.enemies = {{&enemy, 0.5f}};
  start.pickups = {&pickup};

  scene.Frames(1);
  EXPECT_TRUE(pickup.GetObject().ActiveSelf()) << "switched on by the arrival, and not hidden by its creation";
  EXPECT_FALSE(enemy.GetObject().ActiveSelf()) << "until its delay";
  ASSERT_GT(scene.FramesUntil([&] { return enemy.GetObject().ActiveSelf(); }, 60), 0);
  scene.Frames(5);
  EXPECT_TRUE(enemy.GetObject().ActiveSelf());
  EXPECT_TRUE(pickup.GetObject().ActiveSelf());

  enemy.ChangeHealth(-100);
  EXPECT_GT(scene.FramesUntil([&] { return controller.playerMoving; }, 5), 0) << "the waypoint is cleared";
}

TEST_F(RouteAuthoringTest, AWaitingWaypointKeepsItsEnemiesWhenTheNextOneRevivesThem) {
  WSKWaypoint& first = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& second = scene.AddWaypoint("wp1", {0, 0, 5});
  WSKWaypoint& last = scene.AddWaypoint("wp2", {0, 0, 10});
  GameScene::Link(first, {&second});
  GameScene::Link(second, {&last});
  last.nextWaypoint.clear();
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 20});
  // Both waypoints list the same enemy with no delay, so the second has to bring back the one
  // killed at the first.
  first.enemies = {{&enemy, 0}};
  second.enemies = {{&enemy, 0}};
  ASSERT_FLOAT_EQ(first.removeEnemiesDelay, 3) << "as a file that leaves the default";

  scene.Frames(3);
  enemy.ChangeHealth(-100);
  ASSERT_GT(scene.FramesUntil([&] { return controller.currentWaypoint == &second; }), 0);
  scene.Frames(1);
  ASSERT_TRUE(enemy.GetObject().ActiveSelf()) << "revived by the second waypoint";
  // 240 frames are 4 s, longer than the 3 s removal delay, so a removal left over from the first
  // waypoint would have struck by now.
  scene.Frames(240);
  EXPECT_TRUE(enemy.GetObject().ActiveSelf()) << "the first waypoint's removal delay does not apply";
  EXPECT_EQ(controller.enemiesLeft, 1);

  enemy.ChangeHealth(-100);
  EXPECT_GT(scene.FramesUntil([&] { return controller.currentWaypoint == &last; }), 0) << "the second is cleared";
}

}  // namespace
}  // namespace Waystrike::Testing
