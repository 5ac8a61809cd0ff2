// Enemies and destroyables as the route uses them: hiding at load, health changes by
// message, death with its credit and count.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Message.hpp"
#include "interface/Messages.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

class EnemyTest : public ::testing::Test {
 protected:
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  // Not marked as spawned, so loading hides it; tests that need it in play set `isSpawned` before
  // the first frame.
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
};

TEST_F(EnemyTest, OnlyAnEnemyInPlayFromTheStartStaysOnAtLoad) {
  WSKEnemy& present = scene.AddEnemy("Present", {1, 0, 5});
  // Has to be set before Begin, since loading is when an enemy is hidden or left on.
  present.isSpawned = true;
  scene.Begin();
  EXPECT_FALSE(enemy.GetObject().ActiveSelf());
  EXPECT_TRUE(present.GetObject().ActiveSelf());
}

struct RoundCase {
  const char* name;
  float change;
  float health;
};

class HealthMessageTest : public EnemyTest, public ::testing::WithParamInterface<RoundCase> {};

// The changes are taken as -3, -2, -1, 3 and 0. Healing from 10 to 13 also shows that health is
// not capped at the recorded maximum.
TEST_P(HealthMessageTest, ADecimalChangeRoundsHalfAwayFromZero) {
  enemy.isSpawned = true;
  scene.Frames(1);
  SendMessageUpwards(enemy.GetObject(), Messages::ChangeHealth, GetParam().change);
  EXPECT_FLOAT_EQ(enemy.health, GetParam().health);
  // Holds for the change of 0 too, so even a change without effect records the maximum.
  EXPECT_FLOAT_EQ(enemy.healthMax, 10) << "the first change records full health";
}

INSTANTIATE_TEST_SUITE_P(Halves, HealthMessageTest,
                         ::testing::Values(RoundCase{"damage_on_a_half", -2.5f, 7},
                                           RoundCase{"damage_below_a_half", -2.4f, 8},
                                           RoundCase{"half_a_point_of_damage", -0.5f, 9},
                                           RoundCase{"healing_on_a_half", 2.5f, 13}, RoundCase{"no_change", 0, 10}),
                         CaseName());

TEST_F(EnemyTest, ADeathCreditsTheHitterAndLowersTheCount) {
  waypoint.enemies = {{&enemy, 0}};
  // The route needs these frames to bring the enemy in and count it. The assertion stops the test
  // otherwise, because the later count of 0 would prove nothing.
  scene.Frames(2);
  ASSERT_EQ(scene.controller.enemiesLeft, 1);
  enemy.bonus = 100;
  // Hitter and multiplier must arrive before the deadly change, because the death itself pays out:
  // 100 × 2 = 200.
  SendMessageUpwards(enemy.GetObject(), Messages::SetHitter, &scene.player);
  SendMessageUpwards(enemy.GetObject(), Messages::SetBonusMultiplier, 2);
  enemy.ChangeHealth(-10);
  EXPECT_TRUE(enemy.isDead);
  EXPECT_FALSE(enemy.GetObject().ActiveSelf());
  EXPECT_EQ(scene.player.score, 200);
  EXPECT_EQ(scene.controller.enemiesLeft, 0);

  // Health is already 0, so this goes to -1. A second death would show as a count below 0.
  enemy.ChangeHealth(-1);
  EXPECT_FLOAT_EQ(enemy.health, -1) << "a dead object still changes health";
  EXPECT_EQ(scene.controller.enemiesLeft, 0) << "but does not die twice";
}

TEST_F(EnemyTest, ADeathEffectIsMadeOnceAndReused) {
  Object& effect = scene.world.CreateTemplate("Smoke");
  enemy.deathEffect = &effect;
  enemy.isSpawned = true;
  scene.Frames(1);
  enemy.ChangeHealth(-10);
  Object* first = enemy.currentDeathEffect.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Position(), Vector3(0, 0, 5));

  // Runs the route's own spawn routine on the dead enemy; the frame after it lets the revival take
  // effect.
  scene.controller.StartRoutine(scene.controller.Route().SpawnEnemy(&enemy, 0));
  scene.Frames(1);
  EXPECT_FALSE(first->ActiveSelf()) << "a revived enemy hides its death effect";
  enemy.ChangeHealth(-10);
  // The same pointer shows that the second death switched the old effect on again instead of
  // making another.
  EXPECT_EQ(enemy.currentDeathEffect.Get(), first);
  EXPECT_TRUE(first->ActiveSelf());
}

TEST_F(EnemyTest, AnEnemyKilledOutrightIsRevivedWithFullHealthAndCountedOnce) {
  enemy.isSpawned = true;
  // Set by hand because this enemy is in no waypoint's list, so the route does not count it.
  scene.controller.enemiesLeft = 1;
  scene.Frames(1);
  const float configured = enemy.health;
  // Die is called with no health change before it, so the revival cannot rely on an earlier change
  // having recorded the maximum. The health read above is what must come back.
  enemy.Die();
  EXPECT_EQ(scene.controller.enemiesLeft, 0);
  scene.controller.StartRoutine(scene.controller.Route().SpawnEnemy(&enemy, 0));
  scene.Frames(1);
  EXPECT_FALSE(enemy.isDead);
  EXPECT_FLOAT_EQ(enemy.health, configured);
  EXPECT_EQ(scene.controller.enemiesLeft, 0) << "reviving must not count a second death";
}

TEST_F(EnemyTest, AnEnemyAppearsWithOneSpawnEffect) {
  Object& flash = scene.world.CreateTemplate("Flash");
  enemy.spawnEffect = &flash;
  WSKEnemy& present = scene.AddEnemy("Present", {3, 0, 5});
  present.spawnEffect = &flash;
  present.isSpawned = true;
  // One enemy comes in through the waypoint and the other is in play from the start, so both ways
  // of appearing are covered.
  waypoint.enemies = {{&enemy, 0}};
  scene.Frames(5);
  std::vector<Vector3> places;
  // Counts every clone among the root objects, so an effect made twice for one enemy would raise
  // the total above 2. The two searches below then match places in either order.
  for (const Object* root : scene.world.Roots()) {
    if (root->Name() == "Flash(Clone)") places.push_back(root->Position());
  }
  EXPECT_EQ(places.size(), 2u) << "one for each enemy";
  EXPECT_NE(std::find(places.begin(), places.end(), Vector3(0, 0, 5)), places.end());
  EXPECT_NE(std::find(places.begin(), places.end(), Vector3(3, 0, 5)), places.end());
}

TEST_F(EnemyTest, AnItemAlwaysDropsAtChanceOne) {
  Object& medkit = scene.world.CreateTemplate("Medkit");
  enemy.itemDrops = {&medkit};
  enemy.dropChance = 1;
  // Differs from the offset of 1 seen with destroyables, so the drop at height 2 shows that the
  // configured value is used.
  enemy.dropOffset = 2;
  enemy.isSpawned = true;
  scene.Frames(1);
  enemy.ChangeHealth(-10);
  Object* dropped = scene.world.FindByPath("Medkit(Clone)");
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->Position(), Vector3(0, 2, 5));
  EXPECT_TRUE(dropped->ActiveSelf());
}

}  // namespace
}  // namespace Waystrike::Testing
