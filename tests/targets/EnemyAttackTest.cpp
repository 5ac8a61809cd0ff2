// Enemies in a fight: turning toward the player, attack timing and order, projectile and melee
// attacks through the animation's timed event, and an attack cut short by a death.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "targets/WSKAttackType.hpp"
#include "targets/WSKFlier.hpp"
#include "targets/WSKProjectile.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

constexpr int kAppears = 2;  // the frame in which the waypoint switches the enemy on
constexpr int kStarted = 3;  // the frame in which it starts

/// Player 1 at the origin with a head 1.6 units up; an enemy five units ahead, which the first
/// waypoint spawns at once (it is on from frame 2 and starts in frame 3), attacking every half
/// second.
class EnemyAttackTest : public ::testing::Test {
 protected:
  EnemyAttackTest() {
    scene.AddWaypoint("wp0", {0, 0, 0}).enemies = {{&enemy, 0}};
    head.SetLocalPosition({0, 1.6f, 0});
    scene.player.playerHead = &head;
    scene.player.hurtTime = 0;
    enemy.attackDelayRange = {0.5f, 0.5f};
    scene.world.SetTraceSink(&trace);
  }

  /// A melee attack, or a projectile attack when `ranged`, played as animator state `state`.
  WSKAttackType& AddAttack(const std::string& state, bool ranged, int damage = 2) {
    // The state name also names the attack's object. List order matters, as the enemy takes its
    // attacks in turn by index. A projectile is what makes an attack ranged; without one it
    // strikes directly.
    auto& attack = scene.Stage(state, &attacks).AddComponent<WSKAttackType>();
    attack.attackAnimation = state;
    attack.attackDamage = damage;
    // 100 covers the five units to the player, so melee needs no approach. For a projectile the
    // same field is passed on as its hit area.
    attack.attackRange = ranged ? 0.5f : 100;  // a melee strike from where the enemy stands
    if (ranged) attack.projectile = &bolt;
    enemy.attackTypes.emplace_back(&attack);
    return attack;
  }
  /// The animator whose states call ExecuteAttack 0.1 s in.
  Animator& GiveAnimator() {
    // Call this after the AddAttack calls: it makes one state for each attack listed by then, and
    // an attack added later would have no state to play. The timed event is what leads to
    // ExecuteAttack during play.
    auto& animator = enemy.GetObject().AddComponent<Animator>();
    for (const Ref<WSKAttackType>& attack : enemy.attackTypes) {
      AnimatorState state;
      state.name = attack->attackAnimation;
      state.length = 0.2f;
      state.events = {{0.1f, "ExecuteAttack", ""}};
      animator.states.push_back(state);
    }
    return animator;
  }
  std::vector<std::string> StatesPlayed() const {
    std::vector<std::string> states;
    for (const TraceRecorder::Event& event : trace.Named("state played")) states.push_back(event.Text("state"));
    return states;
  }
  int Bolts() const {
    int count = 0;
    // Looks at root objects only and passes over the template itself, whose name has no "(Clone)".
    for (const Object* root : scene.world.Roots()) count += root->Name() == "Bolt(Clone)" ? 1 : 0;
    return count;
  }

  GameScene scene;
  TraceRecorder trace;
  Object& head = scene.Stage("Head", &scene.player.GetObject());
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 5});
  Object& attacks = scene.Stage("Attacks");
  WSKProjectile& bolt = scene.world.CreateTemplate("Bolt").AddComponent<WSKProjectile>();
};

TEST_F(EnemyAttackTest, TheBodyTurnsFlatAndTheHeadLooksAtThePlayersHead) {
  // From (3, 0, 5) the player at the origin lies along (-3, 0, -5), and the body's direction has
  // no height in it. The head at (3, 2, 5) looks at (0, 1.6, 0) and so tilts down slightly.
  enemy.GetObject().SetPosition({3, 0, 5});
  Object& body = scene.Stage("Body", &enemy.GetObject());
  Object& enemyHead = scene.Stage("EnemyHead", &enemy.GetObject());
  enemyHead.SetLocalPosition({0, 2, 0});
  enemy.enemyBody = &body;
  enemy.enemyHead = &enemyHead;
  scene.Frames(kStarted);
  EXPECT_LT(glm::distance(body.Forward(), glm::normalize(Vector3(-3, 0, -5))), 1e-5f);
  EXPECT_LT(glm::distance(enemyHead.Forward(), glm::normalize(Vector3(0, 1.6f, 0) - Vector3(3, 2, 5))), 1e-5f);
}

TEST_F(EnemyAttackTest, TheFirstAttackComesWithinTheDelayRange) {
  enemy.attackDelayRange = {2, 4};
  AddAttack("Attack", true);
  GiveAnimator();
  const int frame = scene.FramesUntil([&] { return !StatesPlayed().empty(); }, 600);
  ASSERT_GT(frame, 0);
  // Time is measured from the frame that switches the enemy on, not from the scene's first frame.
  // The bounds below are widened by one frame at the low end and two at the high end, since
  // attacks begin on whole frames.
  const float sinceAppearing = static_cast<float>(frame - kAppears) * GameScene::kFrame;
  EXPECT_GE(sinceAppearing, 2 - GameScene::kFrame);
  EXPECT_LE(sinceAppearing, 4 + 2 * GameScene::kFrame);
}

TEST_F(EnemyAttackTest, AttackTypesTakeTurnsInListOrder) {
  AddAttack("Shoot0", true);
  AddAttack("Slash1", false, 3);
  AddAttack("Shoot2", true);
  GiveAnimator();
  scene.Frames(130);
  std::vector<std::string> played = StatesPlayed();
  ASSERT_GE(played.size(), 4u);
  // More attacks may have started in 130 frames, so only the first four are compared; the fourth
  // shows the turn wrapping to the first attack. Health of 7 is 10 minus the 3 of Slash1, so no
  // bolt has taken any.
  played.resize(4);
  EXPECT_EQ(played, (std::vector<std::string>{"Shoot0", "Slash1", "Shoot2", "Shoot0"}));
  EXPECT_EQ(scene.player.health, 7) << "the melee attack struck once";
  EXPECT_EQ(enemy.GetObject().Position(), Vector3(0, 0, 5)) << "within range the approach ends at once";
}

struct SilentCase {
  const char* name;
  bool ranged;
};

class EnemyWithoutAnimatorTest : public EnemyAttackTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(EnemyWithoutAnimatorTest, NeverStrikesOrFires) {
  WSKAttackType& attack = AddAttack("Attack", GetParam().ranged);
  // A range of 1 is shorter than the five units between them, so a melee enemy has to walk. It
  // gets into range but, with no timed event to call ExecuteAttack, deals no damage.
  attack.attackRange = 1;
  scene.Frames(300);
  EXPECT_EQ(scene.player.health, 10);
  EXPECT_EQ(Bolts(), 0);
  if (!GetParam().ranged) {
    EXPECT_LE(glm::distance(enemy.GetObject().Position(), Vector3(0, 0, 0)), 1) << "a melee enemy still closes in";
  }
}

INSTANTIATE_TEST_SUITE_P(Attacks, EnemyWithoutAnimatorTest,
                         ::testing::Values(SilentCase{"Projectile", true}, SilentCase{"Melee", false}),
                         CaseName());

TEST_F(EnemyAttackTest, NoAttackStartsWhileThePlayerIsDead) {
  AddAttack("Attack", false);
  GiveAnimator();
  scene.player.isDead = true;
  scene.Frames(120);
  EXPECT_TRUE(StatesPlayed().empty());
  EXPECT_FALSE(enemy.isAttacking);
}

struct StrikeCase {
  const char* name;
  float hurtTimeCount;
  bool hiding;
  int health;
};

class MeleeStrikeTest : public EnemyAttackTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(MeleeStrikeTest, TakesHealthOutsideTheHurtIntervalEvenBehindCover) {
  AddAttack("Attack", false, 2);
  // A delay of 100 seconds keeps the enemy's own attacks out, so the direct ExecuteAttack call is
  // the only strike.
  enemy.attackDelayRange = {100, 100};
  Object& crate = scene.Stage("Crate");
  auto& cover = crate.AddComponent<WSKHittable>();
  scene.Frames(kStarted);
  // Set after the start frames and right before the strike, so no frame can change these values in
  // between.
  scene.player.hurtTimeCount = GetParam().hurtTimeCount;
  if (GetParam().hiding) scene.player.hidingObject = &cover;
  enemy.ExecuteAttack();
  EXPECT_EQ(scene.player.health, GetParam().health);
}

INSTANTIATE_TEST_SUITE_P(Strikes, MeleeStrikeTest,
                         ::testing::Values(StrikeCase{"Open", 0, false, 8}, StrikeCase{"DuringTheHurtInterval", 0.5f, false, 10},
                                           StrikeCase{"BehindCover", 0, true, 8}),
                         CaseName());

TEST_F(EnemyAttackTest, AProjectileLeavesAMuzzleForThePlayersHead) {
  WSKAttackType& attack = AddAttack("Attack", true, 4);
  attack.attackRange = 0.75f;
  attack.hurtEffect = MakeSprite("Splash", 64, 64);
  Object& muzzle = scene.Stage("Muzzle", &enemy.GetObject());
  // On the enemy at (0, 0, 5) this puts the muzzle at (0, 1, 5). The player's head is at (0, 1.6,
  // 0), which gives the direction (0, 0.6, -5). No frame runs after ExecuteAttack, so the copy is
  // still at the muzzle when checked.
  muzzle.SetLocalPosition({0, 1, 0});
  enemy.muzzles = {&muzzle};
  enemy.attackDelayRange = {100, 100};
  scene.Frames(kStarted);
  enemy.ExecuteAttack();
  Object* copy = scene.world.FindByPath("Bolt(Clone)");
  ASSERT_NE(copy, nullptr);
  const auto* projectile = copy->GetComponent<WSKProjectile>();
  EXPECT_EQ(copy->Position(), Vector3(0, 1, 5));
  EXPECT_LT(glm::distance(copy->Forward(), glm::normalize(Vector3(0, 0.6f, -5))), 1e-5f);
  EXPECT_EQ(projectile->damage, 4);
  EXPECT_FLOAT_EQ(projectile->hitArea, 0.75f);
  EXPECT_EQ(projectile->hurtEffect, attack.hurtEffect);
  EXPECT_EQ(projectile->currentTarget.Get(), &scene.player.GetObject());
  EXPECT_EQ(enemy.currentAttack, 0) << "one attack type follows itself";
}

TEST_F(EnemyAttackTest, AnEnemyKilledDuringItsApproachAttacksAgainOnceRespawned) {
  WSKAttackType& attack = AddAttack("Attack", false);
  attack.attackRange = 0.5f;
  // Slow enough that the enemy is still on its way after 60 frames, which lets the death fall
  // inside an unfinished attack.
  attack.attackSpeed = 0.2f;
  GiveAnimator();
  auto& flier = enemy.GetObject().AddComponent<WSKFlier>();
  scene.Frames(60);
  ASSERT_TRUE(enemy.isAttacking) << "closing in";
  EXPECT_GT(flier.moveDelayCount, 100) << "no flight during the approach";

  enemy.ChangeHealth(-10);
  ASSERT_FALSE(enemy.GetObject().ActiveSelf());
  // After the respawn the attacking flag and the flier's long delay must both be gone, though the
  // approach they belonged to never finished.
  scene.controller.StartRoutine(scene.controller.Route().SpawnEnemy(&enemy, 0));
  scene.Frames(1);
  EXPECT_FALSE(enemy.isAttacking);
  EXPECT_LE(flier.moveDelayCount, 1) << "the flier flies again";
  // The player is now in range at once, so a state can play within 120 frames without another slow
  // approach.
  attack.attackRange = 100;
  EXPECT_GT(scene.FramesUntil([&] { return !StatesPlayed().empty(); }, 120), 0);
}

}  // namespace
}  // namespace Waystrike::Testing
