// A projectile weapon launches a copy of its projectile toward what the aim ray meets, and
// leaves the hitting and hit counting to the projectile.
#include <gtest/gtest.h>

#include "targets/WSKDestroyable.hpp"
#include "targets/WSKProjectile.hpp"
#include "tests/core/ShotScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Fires a weapon whose projectile is a rocket template and inspects the copy that the shot
// creates. The fixture arms the player's first weapon before Start; Shoot goes through the
// controller, and Launched finds the copy by its path in the world. Each test places what the aim
// ray should meet, or nothing, and then checks the copy's position, direction and figures or the
// player's counters.
class ProjectileWeaponTest : public ::testing::Test {
 protected:
  ProjectileWeaponTest() {
    rocket.AddComponent<WSKProjectile>();
    player.weapons[0]->projectile = rocket.GetComponent<WSKProjectile>();
    // This range reappears as the projectile's hitArea of 3.
    player.weapons[0]->hitRange = 3;
  }
  WSKWeapon& Weapon() { return *player.SelectedWeapon(); }
  void Shoot() { scene.controller.Shoot(&player); }
  WSKProjectile* Launched() const {
    // The path lookup gives null when nothing was launched, which the empty sky test relies on.
    const Object* copy = scene.world.FindByPath("Rocket(Clone)");
    return copy ? copy->GetComponent<WSKProjectile>() : nullptr;
  }

  ShotScene scene;
  WSKPlayer& player = scene.player;
  Object& rocket = scene.world.CreateTemplate("Rocket");
};

TEST_F(ProjectileWeaponTest, TheCopyLeavesTheMuzzleFacingTheAimPointWithTheWeaponsFigures) {
  // Beyond the weapon's hit range: the aim ray of a projectile weapon reaches much further.
  Object& target = scene.AddBox("Target", {0, 0, 50}).GetObject();
  auto& health = target.AddComponent<WSKDestroyable>();
  Object& muzzle = scene.Stage("Muzzle", &player.GetObject());
  muzzle.SetLocalPosition({0.5f, -0.5f, 0.5f});
  player.weaponMuzzle = &muzzle;
  scene.Start();
  health.damageAreas = {{target.GetComponent<Collider>(), 1, nullptr, 1}};

  Shoot();
  const WSKProjectile* shot = Launched();
  ASSERT_NE(shot, nullptr);
  const Object& copy = shot->GetObject();
  EXPECT_LT(glm::distance(copy.Position(), Vector3(0.5f, -0.5f, 0.5f)), 1e-5);
  // The box reaches from z 49.5 to 50.5, so the ray meets its near face at 49.5. A copy facing
  // straight ahead would score about 0.9999 against this direction and fail the limit of 0.99999.
  const Vector3 toHit = glm::normalize(Vector3(0, 0, 49.5f) - copy.Position());
  EXPECT_GT(glm::dot(copy.Forward(), toHit), 0.99999f);
  EXPECT_FLOAT_EQ(shot->hitArea, 3);
  EXPECT_EQ(shot->currentTarget.Get(), &target);
  EXPECT_EQ(shot->shotByPlayer.Get(), &player);
  EXPECT_FLOAT_EQ(health.health, 10) << "no damage until it lands";
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player.hitCount, 0) << "the projectile counts its own hit";
}

TEST_F(ProjectileWeaponTest, WithoutAMuzzleTheCopyStartsAtTheAimRaysOrigin) {
  // The wall gives the ray something to meet, as a shot that meets nothing launches no copy.
  scene.AddBox("Wall", {0, 0, 20}, {40, 40, 1});
  scene.Start();
  Shoot();
  ASSERT_NE(Launched(), nullptr);
  EXPECT_LT(glm::distance(Launched()->GetObject().Position(), Vector3(0, 0, 0.3f)), 1e-5) << "the camera's near plane";
}

TEST_F(ProjectileWeaponTest, ShotsAtEmptySkySpendTheBulletButLaunchNothing) {
  scene.Start();
  Shoot();
  EXPECT_EQ(Launched(), nullptr);
  // The pistol starts with 10 rounds, so one shot leaves 9.
  EXPECT_EQ(Weapon().ammoCount, 9);
  EXPECT_EQ(player.shotCount, 1);
}

struct RoundingCase {
  const char* name;
  float damage;
  int launched;
};

class ProjectileDamageTest : public ProjectileWeaponTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(ProjectileDamageTest, TheDamageIsRoundedHalvesToEven) {
  scene.AddBox("Wall", {0, 0, 20}, {40, 40, 1});
  // The figure is set before Start so that it is in place when start-up prepares the weapon.
  player.weapons[0]->damage = GetParam().damage;
  scene.Start();
  Shoot();
  ASSERT_NE(Launched(), nullptr);
  EXPECT_EQ(Launched()->damage, GetParam().launched);
}

// Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -1.5 becomes -2. The value
// 1e20 does not fit an int, where a plain cast would be undefined, so the largest int is expected.
INSTANTIATE_TEST_SUITE_P(Damages, ProjectileDamageTest,
                         ::testing::Values(RoundingCase{"HalfDown", 2.5f, 2}, RoundingCase{"HalfUp", 3.5f, 4},
                                           RoundingCase{"HalfToZero", 0.5f, 0}, RoundingCase{"Above", 2.6f, 3},
                                           RoundingCase{"Below", 1.4f, 1}, RoundingCase{"NegativeHalf", -1.5f, -2},
                                           RoundingCase{"Huge", 1e20f, 2147483647}),
                         CaseName());

}  // namespace
}  // namespace Waystrike::Testing
