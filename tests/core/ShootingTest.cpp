// What an instant-hit shot sends to what it strikes, and how shots and hits are counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "targets/WSKDestroyable.hpp"
#include "tests/core/ShotScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using ::testing::ElementsAre;

// Fires single instant-hit shots through the controller and checks the messages that reach the
// target and the counts kept by the player. MakeTarget stages a destroyable with a message log
// before start-up; damage areas and weapon values are set after it, on the objects in play. A shot
// finds a collider, its messages travel up to the root, and each area naming that collider adds a
// bonus and a damage message. The log keeps them in order of arrival, so the tests can check
// sequence as well as number.
class ShootingTest : public ::testing::Test {
 protected:
  /// An enemy-like target 10 units ahead: a destroyable root that logs what reaches it, and its
  /// collider on a child, so every message must travel upward.
  void MakeTarget() {
    Object& root = scene.Stage("Target");
    root.SetPosition({0, 0, 10});
    destroyable = &root.AddComponent<WSKDestroyable>();
    destroyable->health = 100;
    log = &root.AddComponent<MessageLog>();
    // One unit deep and centred on z = 10, so its near face is at z = 9.5. It ends at y = 1 and
    // the head begins at y = 1.5, so a shot straight ahead meets the body alone.
    body = &scene.AddBox("Body", {0, 0, 10}, {2, 2, 1}, &root);
    head = &scene.AddBox("Head", {0, 2, 10}, {1, 1, 1}, &root);
  }
  /// The selected weapon's copy, after start-up.
  WSKWeapon& Weapon() { return *scene.player.SelectedWeapon(); }
  void Shoot() { scene.controller.Shoot(&scene.player); }

  ShotScene scene;
  WSKPlayer& player = scene.player;
  // This and the pointers below stay null until MakeTarget runs; tests without a target must not
  // use them.
  WSKDestroyable* destroyable = nullptr;
  MessageLog* log = nullptr;
  Collider* body = nullptr;
  Collider* head = nullptr;
};

TEST_F(ShootingTest, EachMatchingAreaGetsItsBonusAndDamageInListOrderAfterTheHitAndTheHitter) {
  MakeTarget();
  Object& spark = scene.world.CreateTemplate("Spark");
  scene.Start();
  // Set once the target is in: switching on rebuilds the list.
  destroyable->damageAreas = {{body, 1.5f, &spark, 2}, {head, 4, nullptr, 5}, {body, 1, nullptr, 1}};
  Weapon().damage = 2;

  Shoot();
  // The hit and the hitter come once per pellet, then a bonus and a damage message for each area
  // with the struck collider. The head's entry lies between the two body entries and is passed
  // over.
  EXPECT_THAT(log->received, ElementsAre("HitObject", "SetHitter Player", "SetBonusMultiplier 2", "ChangeHealth -3",
                                         "SetBonusMultiplier 1", "ChangeHealth -2"));
  EXPECT_FLOAT_EQ(destroyable->health, 95) << "2 × 1.5 takes 3, then 2 × 1 takes 2";
  EXPECT_EQ(destroyable->bonusMultiplier, 1) << "the last area struck sets it";
  EXPECT_EQ(destroyable->hitByPlayer.Get(), &player);
  ASSERT_EQ(log->hits.size(), 1u);
  const RayHit& hit = log->hits[0];
  EXPECT_EQ(hit.collider, body);
  // The near face of the box, half its depth in front of z = 10.
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-4);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4);

  const Object* effect = scene.world.FindByPath("Spark(Clone)");
  ASSERT_NE(effect, nullptr) << "the first area's damage effect";
  EXPECT_LT(glm::distance(effect->Position(), hit.point), 1e-4);
  EXPECT_NEAR(effect->Forward().z, -1, 1e-4) << "facing along the surface normal";
  // Two areas were struck, but the shot still counts as one shot and one hit.
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player.hitCount, 1);
}

TEST_F(ShootingTest, EightPelletsOnTwoAreasCountOneShotAndOneHitAndEachSendsItsOwnMessages) {
  MakeTarget();
  scene.Start();
  destroyable->damageAreas = {{body, 1, nullptr, 1}, {body, 1, nullptr, 1}};
  Weapon().pelletsPerShot = 8;
  Shoot();
  EXPECT_EQ(log->Count("HitObject"), 8);
  // Eight pellets on two areas give 16 messages of 1 damage each, which takes the health from 100
  // to 84.
  EXPECT_EQ(log->Count("ChangeHealth -1"), 16);
  EXPECT_FLOAT_EQ(destroyable->health, 84);
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player.hitCount, 1);
  EXPECT_EQ(Weapon().ammoCount, 9) << "one bullet for all eight pellets";
}

TEST_F(ShootingTest, SpreadMovesPelletsOnlyAlongTheWorldYAndZAxes) {
  Object& wall = scene.AddBox("Wall", {0, 0, 10}, {40, 40, 1}).GetObject();
  // Makes the wall a receiver: a plain collider is sent no messages, and the log would stay empty.
  wall.AddComponent<WSKHittable>();
  auto& wallLog = wall.AddComponent<MessageLog>();
  scene.Start();
  // Enough pellets that some are all but certain to land well above and well below the middle.
  Weapon().pelletsPerShot = 40;
  Weapon().shotSpread = 0.3f;
  Shoot();
  ASSERT_EQ(wallLog.hits.size(), 40u);
  float lowest = 0;
  float highest = 0;
  for (const RayHit& hit : wallLog.hits) {
    EXPECT_NEAR(hit.point.x, 0, 1e-4) << "x gets no offset";
    lowest = std::min(lowest, hit.point.y);
    highest = std::max(highest, hit.point.y);
  }
  // From the near plane at z = 0.3 a pellet along (0, a, 1 + b) meets the wall's face at
  // y = 9.2·a ÷ (1 + b): at most 3.94 for a and b within ±0.3.
  EXPECT_LT(lowest, -0.5f);
  EXPECT_GT(highest, 0.5f);
  EXPECT_LT(std::max(-lowest, highest), 4.2f);
}

// A target's components and the messages a strike on it should bring. The hit and the hitter are
// reported even without a matching area, but such a strike does not count as a hit for the player.
struct StruckCase {
  const char* name;
  bool hittable;      // a hittable without health
  bool destroyable;   // a destroyable whose areas name another collider
  std::vector<std::string> received;
};

class StruckTest : public ShootingTest, public ::testing::WithParamInterface<StruckCase> {};

TEST_P(StruckTest, AStrikeWithoutAMatchingAreaIsNoHit) {
  const StruckCase& c = GetParam();
  Object& root = scene.Stage("Thing");
  auto& thingLog = root.AddComponent<MessageLog>();
  if (c.hittable) root.AddComponent<WSKHittable>();
  auto* health = c.destroyable ? &root.AddComponent<WSKDestroyable>() : nullptr;
  scene.AddBox("Part", {0, 0, 10}, {2, 2, 1}, &root);
  // Stands five units to the side, out of the line of fire, so the area that names it never
  // matches the collider struck.
  Collider& other = scene.AddBox("Other", {5, 0, 10}, {1, 1, 1}, &root);
  scene.Start();
  if (health != nullptr) health->damageAreas = {{&other, 1, nullptr, 1}};

  Shoot();
  EXPECT_EQ(thingLog.received, c.received);
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player.hitCount, 0);
  if (c.hittable) {
    EXPECT_EQ(root.GetComponent<WSKHittable>()->hitByPlayer.Get(), &player) << "the hitter is recorded";
  }
  // The target was told of the hit, yet without a matching area its health stays at 10.
  if (health != nullptr) {
    EXPECT_FLOAT_EQ(health->health, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, StruckTest,
    ::testing::Values(StruckCase{"HittableOnly", true, false, {"HitObject", "SetHitter Player"}},
                      StruckCase{"DestroyableWithoutAnAreaForTheCollider", false, true, {"HitObject", "SetHitter Player"}},
                      StruckCase{"PlainCollider", false, false, {}}),
    CaseName());

TEST_F(ShootingTest, AMissSpendsTheBulletAndCountsTheShotOnly) {
  scene.Start();
  Shoot();
  EXPECT_EQ(Weapon().ammoCount, 9);
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player.hitCount, 0);
}

TEST_F(ShootingTest, ATargetBeyondTheHitRangeIsNotReached) {
  MakeTarget();
  scene.Start();
  destroyable->damageAreas = {{body, 1, nullptr, 1}};
  // The body's face is 9.2 units from the near plane, so a range of 9 falls just short and 10
  // reaches it.
  Weapon().hitRange = 9;
  Shoot();
  EXPECT_TRUE(log->received.empty());
  Weapon().hitRange = 10;
  Shoot();
  EXPECT_EQ(log->Count("ChangeHealth"), 1);
}

TEST_F(ShootingTest, ADeadPlayerOrAMissingOneDoesNotShoot) {
  scene.Start();
  // A null player is ignored, just as a dead one is: neither spends a bullet nor counts a shot.
  scene.controller.Shoot(nullptr);
  player.isDead = true;
  Shoot();
  EXPECT_EQ(Weapon().ammoCount, 10);
  EXPECT_EQ(player.shotCount, 0);
}

TEST_F(ShootingTest, AKillCreditsTheShooterWithTheBonusOfTheAreaStruck) {
  MakeTarget();
  scene.Start();
  destroyable->health = 2;
  destroyable->bonus = 100;
  destroyable->damageAreas = {{body, 1, nullptr, 1}, {head, 2, nullptr, 2}};
  // The middle of the head's near face, so the second area is the one that matches.
  scene.AimAt({0, 2, 9.5f});
  Shoot();
  EXPECT_TRUE(destroyable->isDead);
  // The head's damage of 1 × 2 uses up the 2 points of health. The bonus of 100 is doubled by that
  // area's multiplier, which must therefore be set before the damage arrives.
  EXPECT_EQ(player.score, 200);
  EXPECT_EQ(player.hitCount, 1);
}

}  // namespace
}  // namespace Waystrike::Testing
