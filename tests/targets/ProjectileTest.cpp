// Projectiles in flight and at their strike: the arc under gravity, enemy projectiles on the
// player, a second player or the cover, and player projectiles on the first collider of their
// path with the damage of the weapon in hand.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "targets/WSKDestroyable.hpp"
#include "targets/WSKProjectile.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// Player 1 at the origin looking along +Z; projectiles are launched from `position`.
class ProjectileTest : public ::testing::Test {
 protected:
  ProjectileTest() {
    scene.AddWaypoint("wp0", {0, 0, 0});
    // Hurt at once: the first second of a level is otherwise covered by the hurt interval.
    scene.player.hurtTime = 0;
  }

  /// A projectile in play at once, as a launcher makes it: it starts on the next frame.
  WSKProjectile& Launch(Vector3 position, Vector3 euler, float speed) {
    Object& shell = scene.world.CreateObject("Shell");
    shell.SetPosition(position);
    shell.SetEulerAngles(euler);
    auto& projectile = shell.AddComponent<WSKProjectile>();
    projectile.speedRange = {speed, speed};
    launched_.emplace(&projectile, &shell);
    return projectile;
  }
  /// An enemy projectile two units ahead of the player, flying at it.
  WSKProjectile& AtThePlayer(int damage = 1) {
    WSKProjectile& projectile = Launch({0, 0, 2}, {0, 180, 0}, 30);
    projectile.currentTarget = &scene.player.GetObject();
    projectile.damage = damage;
    return projectile;
  }
  /// Destroyed and removed; asked by the projectile's address only, since it may be freed.
  bool Gone(const WSKProjectile& projectile) const { return launched_.at(&projectile).Get() == nullptr; }

  GameScene scene;
  std::map<const WSKProjectile*, Ref<Object>> launched_;
};

// ---------------------------------------------------------------- flight

TEST_F(ProjectileTest, WithoutLiftOrGravityItFliesStraightAtItsDrawnSpeed) {
  WSKProjectile& projectile = Launch({0, 5, 0}, {0, 90, 0}, 12);
  projectile.speed = 99;  // replaced by the draw from speedRange
  scene.Frames(30);
  EXPECT_LT(glm::distance(projectile.GetObject().Position(), Vector3(6, 5, 0)), 1e-3f);
}

TEST_F(ProjectileTest, ThrownUpwardsItRisesAndFallsInAnArc) {
  WSKProjectile& projectile = Launch({0, 10, 0}, {0, 0, 0}, 10);
  projectile.throwUpwards = 5;
  projectile.gravityModifier = 1;
  ASSERT_FLOAT_EQ(scene.world.Extension<Physics>().Gravity().y, -9.81f);
  const Object& shell = projectile.GetObject();
  float peak = 0;
  int peakFrame = 0;
  int backFrame = 0;
  for (int frame = 1; frame <= 90 && backFrame == 0; ++frame) {
    scene.Frames(1);
    const float height = shell.Position().y - 10;
    if (height > peak) {
      peak = height;
      peakFrame = frame;
    }
    if (frame > 1 && height <= 0) backFrame = frame;
  }
  // Up at 5 units a second against 9.81: the top at about 0.51 s and 1.27 units, back down
  // at about 1.02 s, while it moves on at 10 units a second.
  EXPECT_NEAR(peak, 5.0f * 5.0f / (2 * 9.81f), 0.06f);
  EXPECT_NEAR(peakFrame * GameScene::kFrame, 5 / 9.81f, 0.03f);
  EXPECT_NEAR(backFrame * GameScene::kFrame, 2 * 5 / 9.81f, 0.04f);
  EXPECT_NEAR(shell.Position().z, 10 * backFrame * GameScene::kFrame, 1e-3f);
}

// ---------------------------------------------------------------- enemy projectiles

struct VictimCase {
  const char* name;
  int health1;
  int health2;  ///< 0: no second player
  int after1;
  int after2;
};

class VictimTest : public ProjectileTest, public ::testing::WithParamInterface<VictimCase> {};

TEST_P(VictimTest, TheSecondPlayerTakesTheHitWhenNotWeaker) {
  WSKPlayer* player2 = GetParam().health2 > 0 ? &scene.AddPlayer2() : nullptr;
  if (player2 != nullptr) player2->hurtTime = 0;
  scene.Frames(1);
  scene.player.health = GetParam().health1;
  if (player2 != nullptr) player2->health = GetParam().health2;
  AtThePlayer();
  scene.Frames(5);
  EXPECT_EQ(scene.player.health, GetParam().after1);
  if (player2 != nullptr) {
    EXPECT_EQ(player2->health, GetParam().after2);
  }
}

INSTANTIATE_TEST_SUITE_P(Victims, VictimTest,
                         ::testing::Values(VictimCase{"EqualHealth", 3, 3, 3, 2},
                                           VictimCase{"PlayerOneHealthier", 4, 3, 3, 3},
                                           VictimCase{"PlayerTwoHealthier", 3, 4, 3, 3},
                                           VictimCase{"NoSecondPlayer", 3, 0, 2, 0}),
                         CaseName());

TEST_F(ProjectileTest, ItStrikesNearThePlayersHead) {
  Object& head = scene.Stage("Head", &scene.player.GetObject());
  head.SetLocalPosition({0, 1.6f, 0});
  scene.player.playerHead = &head;
  WSKProjectile& projectile = Launch({0, 1.6f, 2}, {0, 180, 0}, 30);
  projectile.currentTarget = &scene.player.GetObject();
  scene.Frames(5);
  EXPECT_TRUE(Gone(projectile));
  EXPECT_EQ(scene.player.health, 9);
}

TEST_F(ProjectileTest, DuringTheHurtIntervalItTakesNoHealthButIsSpent) {
  scene.Frames(1);
  scene.player.hurtTime = 1;
  scene.player.hurtTimeCount = 1;
  WSKProjectile& projectile = AtThePlayer(3);
  scene.Frames(5);
  EXPECT_EQ(scene.player.health, 10);
  EXPECT_TRUE(Gone(projectile));
}

TEST_F(ProjectileTest, CoverTakesEnemyProjectilesWhileThePlayerHides) {
  Object& crate = scene.Stage("Crate");
  crate.SetPosition({0, 0, 1});
  auto& cover = crate.AddComponent<WSKDestroyable>();
  cover.hitEffect = &scene.world.CreateTemplate("Splinters");
  scene.Frames(1);
  scene.player.hidingObject = &cover;
  WSKProjectile& projectile = AtThePlayer(2);
  projectile.hitEffect = &scene.world.CreateTemplate("Smoke");
  scene.Frames(5);
  EXPECT_EQ(scene.player.health, 10);
  EXPECT_FLOAT_EQ(cover.health, 8);
  EXPECT_NE(scene.world.FindByPath("Crate/Splinters(Clone)"), nullptr) << "the cover shows its hit";
  EXPECT_NE(scene.world.FindByPath("Smoke(Clone)"), nullptr) << "and the projectile its own";
  EXPECT_TRUE(Gone(projectile));
}

// ---------------------------------------------------------------- player projectiles

class PlayerProjectileTest : public ProjectileTest {
 protected:
  PlayerProjectileTest() {
    barrel.SetPosition({0, 0, 10});
    barrel.AddComponent<Collider>();
    wall.SetPosition({3, 0, 10});
    wall.AddComponent<Collider>();
  }
  /// From the player's place toward `point` at one unit a frame.
  WSKProjectile& Fire(Vector3 point) {
    WSKProjectile& projectile = Launch({0, 0, 0}, {0, 0, 0}, 60);
    projectile.GetObject().SetRotation(Math::LookRotation(point));
    projectile.shotByPlayer = &scene.player;
    projectile.currentTarget = &barrel;
    return projectile;
  }

  Object& barrel = scene.Stage("Barrel");
  WSKDestroyable& destroyable = barrel.AddComponent<WSKDestroyable>();
  Object& wall = scene.Stage("Wall");
};

TEST_F(PlayerProjectileTest, ItDoesTheDamageOfTheWeaponHeldWhenItStrikes) {
  scene.player.weapons[0]->damage = 2;
  WSKWeapon& rifle = scene.AddWeapon("Rifle", 10);
  rifle.damage = 5;
  scene.player.weapons.emplace_back(&rifle);
  scene.Frames(1);
  WSKProjectile& projectile = Fire({0, 0, 10});
  scene.Frames(1);
  scene.player.SetWeapon(1);
  scene.Frames(15);
  EXPECT_TRUE(Gone(projectile));
  EXPECT_FLOAT_EQ(destroyable.health, 5);
  EXPECT_FLOAT_EQ(scene.player.hitCount, 1);
  EXPECT_EQ(destroyable.hitByPlayer.Get(), &scene.player);
}

TEST_F(PlayerProjectileTest, AWallSpendsItWithItsEffectAndNoHit) {
  scene.Frames(1);
  WSKProjectile& projectile = Fire({3, 0, 10});
  projectile.hitEffect = &scene.world.CreateTemplate("Smoke");
  scene.Frames(15);
  EXPECT_TRUE(Gone(projectile));
  Object* smoke = scene.world.FindByPath("Smoke(Clone)");
  ASSERT_NE(smoke, nullptr);
  EXPECT_NEAR(smoke->Position().z, 10, 1) << "where it struck";
  EXPECT_FLOAT_EQ(scene.player.hitCount, 0);
  EXPECT_FLOAT_EQ(destroyable.health, 10);
}

}  // namespace
}  // namespace Waystrike::Testing
