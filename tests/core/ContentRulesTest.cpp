// The level checker's rules for the route and the player: what a level must supply, and what
// works but differs from the usual authoring (notes).
#include <gtest/gtest.h>

#include "tests/core/GameScene.hpp"
#include "tests/support/RuleProblems.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using Fields = std::vector<std::string>;

// The tests build a small scene, then compare the field paths from RuleProblems and RuleNotes with
// exact lists, so both the paths and their order count. Problems and notes are separate lists, and
// changing a flag can move the same field from one to the other. List entries are named by their
// zero-based index, as in "enemies/1/enemy".
TEST(ContentRulesTest, AWaypointWithEnemiesNeedsThemNamedAndAWayOn) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  EXPECT_TRUE(RuleProblems(waypoint).empty()) << "no enemies, no need to travel on";
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  // Entry 0 is valid and goes unreported; the null entry at index 1 gives "enemies/1/enemy". No
  // link has been made yet, which gives "nextWaypoint".
  waypoint.enemies = {{&enemy, 0}, {nullptr, 1}};
  EXPECT_EQ(RuleProblems(waypoint), (Fields{"enemies/1/enemy", "nextWaypoint"}));
  waypoint.waitForEnemies = false;
  EXPECT_EQ(RuleProblems(waypoint), (Fields{"nextWaypoint"})) << "a waypoint that does not wait is still left";
  // Once the waypoint stops waiting, the null enemy is no longer a problem but still appears as a
  // note.
  EXPECT_EQ(RuleNotes(waypoint), (Fields{"enemies/1/enemy"}));
  GameScene::Link(waypoint, {&scene.AddWaypoint("wp1", {0, 0, 9})});
  // Removes the null entry, which together with the link above leaves nothing to report.
  waypoint.enemies.pop_back();
  EXPECT_TRUE(RuleProblems(waypoint).empty());
  EXPECT_TRUE(RuleNotes(waypoint).empty());
}

TEST(ContentRulesTest, EnemiesAndPickupsPlacedSwitchedOffAreNoted) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  GameScene::Link(waypoint, {&scene.AddWaypoint("wp1", {0, 0, 9})});
  WSKEnemy& placedOn = scene.AddEnemy("Grunt", {0, 0, 5});
  WSKEnemy& placedOff = scene.AddEnemy("Sniper", {1, 0, 5});
  placedOff.GetObject().SetActive(false);
  WSKPickup& medkit = scene.AddPickup("Medkit", {0, 0, 2});
  WSKPickup& ammo = scene.AddPickup("Ammo", {1, 0, 2});
  ammo.GetObject().SetActive(false);
  waypoint.enemies = {{&placedOn, 0}, {&placedOff, 1}};
  waypoint.pickups = {&medkit, &ammo};
  EXPECT_TRUE(RuleProblems(waypoint).empty());
  EXPECT_EQ(RuleNotes(waypoint), (Fields{"enemies/1/enemy", "pickups/1"}));

  // The same switched-off enemy moves from the notes to the problems once it is marked as spawned.
  placedOff.isSpawned = true;
  EXPECT_EQ(RuleProblems(waypoint), (Fields{"enemies/1/enemy"})) << "in play from the start, yet never switched on";
}

TEST(ContentRulesTest, EmptyWeaponSlotsAreNoted) {
  GameScene scene;
  EXPECT_TRUE(RuleNotes(scene.player).empty());
  // The rifle sits in slot 1 between two empty slots, so the notes must name 0 and 2.
  scene.player.weapons = {nullptr, &scene.AddWeapon("Rifle", 4), nullptr};
  EXPECT_EQ(RuleNotes(scene.player), (Fields{"weapons/0", "weapons/2"}));
  EXPECT_TRUE(RuleProblems(scene.player).empty());
}

TEST(ContentRulesTest, TheControllerNeedsPlayerOne) {
  GameScene scene;
  EXPECT_TRUE(RuleProblems(scene.controller).empty());
  scene.controller.playerObject = nullptr;
  EXPECT_EQ(RuleProblems(scene.controller), (Fields{"playerObject"}));
}

}  // namespace
}  // namespace Waystrike::Testing
