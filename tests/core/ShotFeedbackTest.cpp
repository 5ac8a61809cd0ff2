// The shot as the player meets it: the fire rate, an empty weapon, the sounds at the pitch of
// the time scale, the clips on the bullet icon and the crosshair, recoil, and which press shoots.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "tests/core/ShotScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TouchHalves.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
using Played = std::vector<std::pair<std::string, float>>;

// Each test builds a level, sets up player 1's weapon, and then shoots in one of two ways. Driving
// the input and stepping frames brings in the fire rate, the pause, the interface and touch;
// calling the controller's Shoot directly leaves input and waiting out, so that one shot's sounds,
// clips or recoil can be read at once. Results are read from ammo, shot counts, recorded sounds
// and interface objects. What must be there from the beginning, such as the phone platform, is set
// before the scene's Start.
class ShotFeedbackTest : public ::testing::Test {
 protected:
  // Looks the weapon up anew on each call, so it follows whatever is selected at that moment. A
  // weapon must be selected, as the pointer is dereferenced.
  WSKWeapon& Weapon() { return *player.SelectedWeapon(); }
  void Shoot() { scene.controller.Shoot(&player); }
  /// The frames, from the first of `frames`, in which the held trigger spent a bullet.
  std::vector<int> HoldTrigger(int frames) {
    std::vector<int> shots;
    // The button goes down once and stays down, so every shot after the first comes from holding
    // it. Frames are counted from 0, and a shot is seen as a drop in ammo across one step.
    input.PressButton("Fire1");
    for (int frame = 0; frame < frames; ++frame) {
      const int before = Weapon().ammoCount;
      scene.Frames(1);
      if (Weapon().ammoCount < before) shots.push_back(frame);
    }
    input.ReleaseButton("Fire1");
    return shots;
  }
  // Steps one frame with the button down and one with it up, so the release is seen and the next
  // tap counts as a new press.
  void Tap(std::string_view button) {
    input.PressButton(button);
    scene.Frames(1);
    input.ReleaseButton(button);
    scene.Frames(1);
  }
  Object& InterfaceChild(std::string_view path) { return *scene.controller.gameCanvas->FindChild(path); }

  // The scene has to stay declared before the two references below, which are bound to parts of
  // it.
  ShotScene scene;
  WSKPlayer& player = scene.player;
  Input& input = scene.world.GetInput();
};

TEST_F(ShotFeedbackTest, AHeldAutoFireTriggerShootsOncePerFireRateAndNeverWhilePaused) {
  scene.Start();
  Weapon().autoFire = true;
  Weapon().fireRate = 0.25f;
  Weapon().ammo = Weapon().ammoCount = 100;
  const std::vector<int> shots = HoldTrigger(120);
  // With gaps of at least 15 frames, eight shots in frames 0 to 119 force the first into frames 0
  // to 14, since 14 + 7 * 15 = 119.
  ASSERT_EQ(shots.size(), 8u) << "two seconds: a shot every 15 frames, the first after the weapon change's wait";
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 15);

  scene.controller.Pause(false);
  // Sixty paused frames would hold four shots at this rate.
  EXPECT_TRUE(HoldTrigger(60).empty());
  Tap("Fire1");
  EXPECT_EQ(player.shotCount, 8) << "not even a fresh press on a ready weapon";
  scene.controller.Unpause();
  EXPECT_EQ(HoldTrigger(15).size(), 1u) << "the count goes on where the pause stopped it";
}

TEST_F(ShotFeedbackTest, AnEmptyWeaponClicksAndOffersTheReloadOncePerFireRate) {
  WSKWeapon& pistol = *player.weapons[0];
  pistol.soundEmpty = scene.emptySound;
  pistol.autoFire = true;
  pistol.fireRate = 0.5f;
  scene.Start();
  Weapon().ammoCount = 0;
  // Starts the count at the full fire rate, so the first click is due at once. The second comes 30
  // frames later, and a third would need frame 60, one past the 60 that are held.
  Weapon().fireRateCount = 0.5f;
  scene.ClearPlays();
  HoldTrigger(60);
  EXPECT_EQ(scene.Played(), (Played{{"empty", 1}, {"empty", 1}})) << "at 0 and after half a second";
  EXPECT_EQ(player.shotCount, 0);
  EXPECT_TRUE(player.reloadObject->GetObject().ActiveSelf());
}

TEST_F(ShotFeedbackTest, TheLastBulletSoundsTheShotThenTheEmptyClickAtTheTimeScale) {
  WSKWeapon& pistol = *player.weapons[0];
  pistol.soundShoot = scene.shootSound;
  pistol.soundEmpty = scene.emptySound;
  scene.Start();
  ASSERT_FALSE(player.reloadObject->GetObject().ActiveSelf());
  scene.world.GetTime().SetTimeScale(0.5f);
  scene.ClearPlays();
  // Two bullets separate the cases: going from 2 to 1 sounds only the shot, going from 1 to 0 adds
  // the empty click. No frame runs in between, so the reload offer has to appear within the shot
  // itself.
  Weapon().ammoCount = 2;
  Shoot();
  EXPECT_EQ(scene.Played(), (Played{{"shoot", 0.5f}}));
  EXPECT_FALSE(player.reloadObject->GetObject().ActiveSelf());
  Shoot();
  EXPECT_EQ(scene.Played(), (Played{{"shoot", 0.5f}, {"shoot", 0.5f}, {"empty", 0.5f}}));
  EXPECT_TRUE(player.reloadObject->GetObject().ActiveSelf()) << "shown at once";
  EXPECT_EQ(player.shotCount, 2);
}

TEST_F(ShotFeedbackTest, TheShootClipPlaysOnTheIconOfTheBulletJustFiredAndTheCrosshairRestartsItsClip) {
  auto shootClip = MakeClip("AmmoShoot");
  InterfaceChild("PlayerInterface/AmmoGrid/Ammo/AmmoIcon").GetComponent<ClipPlayer>()->clips.push_back(shootClip);
  auto& kick = InterfaceChild("PlayerInterface/Crosshair").AddComponent<ClipPlayer>();
  // Half a second outlasts the ten frames between the shots, so the clip is still running when the
  // second shot comes and a time of 0 can only mean a restart.
  kick.clip = MakeClip("Kick", 0.5f);
  kick.playAutomatically = false;
  player.weapons[0]->ammoShootAnimation = shootClip;
  scene.Start();
  Shoot();
  // The icon's index equals the bullets left after the shot: from 10 bullets, the first shot
  // leaves 9 and plays icon 9, the second plays icon 8.
  const auto icon = [&](int k) {
    return player.ammoGrid->Children()[k]->FindChild("AmmoIcon")->GetComponent<ClipPlayer>();
  };
  EXPECT_TRUE(icon(9)->IsPlaying("AmmoShoot"));
  EXPECT_FALSE(icon(8)->IsPlaying("AmmoShoot"));
  EXPECT_TRUE(kick.IsPlaying("Kick"));
  scene.Frames(10);
  Shoot();
  EXPECT_TRUE(icon(8)->IsPlaying("AmmoShoot"));
  EXPECT_FLOAT_EQ(kick.Time("Kick"), 0) << "played again from its start";
}

// `clip` says whether the crosshair gets a clip player, `shown` whether its image should be on
// after one shot.
struct PhoneCrosshairCase {
  const char* name;
  bool clip;
  bool shown;
};

class PhoneCrosshairTest : public ShotFeedbackTest, public ::testing::WithParamInterface<PhoneCrosshairCase> {};

TEST_P(PhoneCrosshairTest, OnAPhoneAShotShowsTheCrosshairOnlyWhenItHasAClip) {
  scene.world.Extension<Platform>().SetMobile(true);
  if (GetParam().clip) {
    auto& kick = InterfaceChild("PlayerInterface/Crosshair").AddComponent<ClipPlayer>();
    kick.clip = MakeClip("Kick");
    kick.playAutomatically = false;
  }
  scene.Start();
  Image& image = *player.CrosshairImage();
  // The image has to be off beforehand, or finding it on after the shot would prove nothing.
  ASSERT_FALSE(image.Enabled());
  Shoot();
  EXPECT_EQ(image.Enabled(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Clips, PhoneCrosshairTest,
                         ::testing::Values(PhoneCrosshairCase{"WithAClip", true, true},
                                           PhoneCrosshairCase{"WithoutAClip", false, false}),
                         CaseName());

TEST_F(ShotFeedbackTest, RecoilKicksUpAndToEitherSideByTheCanvasScale) {
  scene.Start();
  // A screen canvas is held at scale 1 by the layout at the end of each frame; a scaled one
  // stands for a scaled interface.
  scene.controller.gameCanvas->SetLocalScale({2, 3, 1});
  // With the canvas at (2, 3), the upward kick is exactly 3 * 3 = 9 and the sideways one lies
  // anywhere from -2 to 2.
  Weapon().recoil = {1, 3};
  float left = 0;
  float right = 0;
  // The sideways kick varies, so many shots are taken to see it come near both ends. Clearing the
  // recoil makes each reading a single kick, and refilling the ammo keeps the weapon from running
  // empty.
  for (int shot = 0; shot < 200; ++shot) {
    player.currentRecoil = {0, 0, 0};
    Weapon().ammoCount = 10;
    Shoot();
    EXPECT_FLOAT_EQ(player.currentRecoil.y, 9);
    left = std::min(left, player.currentRecoil.x);
    right = std::max(right, player.currentRecoil.x);
  }
  EXPECT_GE(left, -2);
  EXPECT_LE(right, 2);
  EXPECT_LT(left, -1.8f);
  EXPECT_GT(right, 1.8f);
  player.currentRecoil = {0, 0, 0};
  Shoot();
  Shoot();
  EXPECT_FLOAT_EQ(player.currentRecoil.y, 18) << "shots add up";
}

TEST_F(ShotFeedbackTest, APressOverAnInterfaceElementNeverShoots) {
  Object& menu = scene.Stage("Menu");
  menu.AddComponent<Canvas>();
  Object& panel = scene.Stage("Panel", &menu);
  panel.AddComponent<Rect>().size = {200, 200};
  panel.AddComponent<Image>();
  scene.Start();
  input.SetPointer({640, 360});  // the panel's centre
  input.SetMouseButton(true);
  Tap("Fire1");
  EXPECT_EQ(Weapon().ammoCount, 10);
  // Well outside the panel, which spans 540 to 740 across and 260 to 460 up. The shot here shows
  // that the weapon was able to fire and that the panel held the first press back.
  input.SetPointer({100, 100});
  Tap("Fire1");
  EXPECT_EQ(Weapon().ammoCount, 9);
}

class TouchShotTest : public ShotFeedbackTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchShotTest, OnAPhoneTheScreenHalfChoosesWhoShoots) {
  scene.world.Extension<Platform>().SetMobile(true);
  WSKPlayer& player2 = scene.AddPlayer2();
  scene.Start();
  // One player's count must be 1 and the other's 0, so a touch that shoots for both, or for
  // neither, fails too.
  player2.isDead = GetParam().player2Dead;
  input.SetPointer({GetParam().x, 300});
  input.SetTouchCount(1);
  Tap("Fire1");
  EXPECT_EQ(player2.shotCount, GetParam().player2Chosen ? 1 : 0);
  EXPECT_EQ(player.shotCount, GetParam().player2Chosen ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Halves, TouchShotTest, ::testing::ValuesIn(kTouchHalves), CaseName());

// Two players on one phone: each finger aims and shoots for the player whose half it lands in,
// both at once, and a finger that lands while the other is held still counts.
TEST_F(ShotFeedbackTest, OnAPhoneTwoFingersAimAndShootForTwoPlayersAtOnce) {
  scene.world.Extension<Platform>().SetMobile(true);
  WSKPlayer& player2 = scene.AddPlayer2();
  scene.Start();
  // No button is pressed in this test: the touches alone have to aim and shoot.
  input.SetTouch(1, {300, 200});
  input.SetTouch(2, {1000, 500});
  scene.Frames(1);
  EXPECT_EQ(player.shotCount, 1);
  EXPECT_EQ(player2.shotCount, 1);
  EXPECT_FLOAT_EQ(player.aimPosition.x, 300);
  EXPECT_FLOAT_EQ(player2.aimPosition.x, 1000);
  scene.Frames(60);
  EXPECT_EQ(player.shotCount + player2.shotCount, 2) << "a held finger fires a pistol once";

  // The frame after the lift lets the release be seen before a new finger lands in the same half.
  input.EndTouch(2);
  scene.Frames(1);
  input.SetTouch(3, {900, 400});  // player 1's finger still down
  scene.Frames(1);
  EXPECT_EQ(player2.shotCount, 2);
  EXPECT_EQ(player.shotCount, 1);
  // Within the recoil's sideways kick of each one's own shots.
  EXPECT_NEAR(player2.aimPosition.x, 900, 1);
  EXPECT_NEAR(player.aimPosition.x, 300, 1) << "each crosshair stays with its own finger";

  player2.isDead = true;
  // Finger 1 lifts and a second passes before the new touch. Finger 3 is still down in the dead
  // player's half, yet the total of 2 leaves room for just one more shot by player 1.
  input.EndTouch(1);
  scene.Frames(60);
  input.SetTouch(4, {1100, 100});
  scene.Frames(1);
  EXPECT_EQ(player.shotCount, 2) << "a dead player 2's half is player 1's";
}

}  // namespace
}  // namespace Waystrike::Testing
