// A player aiming with a pointing device: the aim follows the device unclamped, off the screen
// it is outside (crosshair and all), a pull there reloads instead of firing on any side unless
// the weapon says otherwise, and each shot asks for a shake of the shooter's device.
#include <gtest/gtest.h>

#include "engine/scene/PointerDevices.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

class GunAimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.AddWaypoint("wp0", {0, 0, 0}).lookAtEnemies = false;
    scene.AddInterface();
    gun = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Gun", true);
    devices.Claim(gun, 1);
    scene.Frames(1);
  }
  /// Points the gun at a raw reading (0..1 from its top-left) and steps a frame.
  void PointAt(Vector2 raw, bool atEnd = false) {
    devices.Move(gun, raw, atEnd);
    scene.Frames(1);
  }
  void Pull() {
    devices.SetTrigger(gun, true);
    scene.Frames(1);
    devices.SetTrigger(gun, false);
    scene.Frames(1);
  }
  WSKWeapon& Weapon() { return *player.SelectedWeapon(); }
  /// Empties two bullets' worth, with the fire rate waited out.
  void SpendTwo() {
    for (int shot = 0; shot < 2; ++shot) {
      Weapon().fireRateCount = Weapon().fireRate;
      Pull();
    }
  }

  GameScene scene;
  WSKPlayer& player = scene.player;
  PointerDevices& devices = scene.world.Extension<PointerDevices>();
  int gun = 0;
};

TEST_F(GunAimTest, TheAimFollowsTheGunAndTheMouseNoLonger) {
  PointAt({0.25f, 0.25f});
  const Vector2 screen = scene.world.ScreenSize();
  EXPECT_FLOAT_EQ(player.aimPosition.x, 0.25f * screen.x);
  EXPECT_FLOAT_EQ(player.aimPosition.y, 0.75f * screen.y);
  EXPECT_EQ(player.crosshair->Position(), player.aimPosition);
  Input& input = scene.world.GetInput();
  input.SetPointer({10, 10});
  input.SetControl("mouse:x", 5);
  scene.Frames(1);
  EXPECT_FLOAT_EQ(player.aimPosition.x, 0.25f * screen.x) << "a player with a gun aims with it alone";
}

struct SideCase {
  const char* name;
  Vector2 raw;
  bool atEnd;
};

class GunOffScreenTest : public GunAimTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(GunOffScreenTest, APullOffTheScreenReloadsInsteadOfFiring) {
  SpendTwo();
  ASSERT_EQ(Weapon().ammoCount, Weapon().ammo - 2);
  const int shots = player.shotCount;
  // Through a calibration whose range reaches past the screen, or at the end of the range.
  devices.Calibrate(gun, PointerCalibration{{1.5f, 0, -0.25f, 0, -1.5f, 1.25f}});
  PointAt(GetParam().raw, GetParam().atEnd);
  EXPECT_TRUE(player.aimOutside);
  const Vector2 screen = scene.world.ScreenSize();
  const Vector2 aim(player.aimPosition);
  EXPECT_TRUE(aim.x < 0 || aim.x > screen.x || aim.y < 0 || aim.y > screen.y || GetParam().atEnd)
      << "not clamped to the edge";
  Weapon().fireRateCount = Weapon().fireRate;
  Pull();
  EXPECT_EQ(Weapon().ammoCount, Weapon().ammo);
  EXPECT_EQ(player.shotCount, shots);
}

INSTANTIATE_TEST_SUITE_P(Sides, GunOffScreenTest,
                         ::testing::Values(SideCase{"Left", {0.05f, 0.5f}, false}, SideCase{"Right", {0.95f, 0.5f}, false},
                                           SideCase{"Top", {0.5f, 0.05f}, false}, SideCase{"Bottom", {0.5f, 0.95f}, false},
                                           SideCase{"AtTheEndOfItsRange", {0.5f, 0.5f}, true}),
                         CaseName());

TEST_F(GunAimTest, AWeaponWithoutReloadOffScreenFiresThere) {
  Weapon().reloadOffScreen = false;
  PointAt({0.0f, 0.5f}, true);
  const int ammo = Weapon().ammoCount;
  Weapon().fireRateCount = Weapon().fireRate;
  Pull();
  EXPECT_EQ(Weapon().ammoCount, ammo - 1);
  EXPECT_EQ(player.shotCount, 1);
}

TEST_F(GunAimTest, AnAutomaticWeaponHeldOffTheScreenFiresNothing) {
  Weapon().autoFire = true;
  PointAt({0.0f, 0.5f}, true);
  devices.SetTrigger(gun, true);
  scene.Frames(20);
  EXPECT_EQ(player.shotCount, 0);
  EXPECT_EQ(Weapon().ammoCount, Weapon().ammo);
}

TEST_F(GunAimTest, EveryShotAsksForAShakeOfTheShootersGun) {
  devices.TakeRumbles();
  PointAt({0.5f, 0.5f});
  SpendTwo();
  const std::vector<RumbleRequest> asked = devices.TakeRumbles();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].device, gun);
  EXPECT_GT(asked[0].seconds, 0);
}

}  // namespace
}  // namespace Waystrike::Testing
