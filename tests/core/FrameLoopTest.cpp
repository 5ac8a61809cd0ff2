// The controller's frame loop: the start delay, looking, the interface test, and which player
// a touch belongs to on a phone.
#include <gtest/gtest.h>

#include "engine/services/Platform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TouchHalves.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Runs one GameScene frame by frame. The references below are bound when the fixture is
// constructed, so scene must stay declared before them.
class FrameLoopTest : public ::testing::Test {
 protected:
  GameScene scene;
  WSKGameController& controller = scene.controller;
  WSKPlayer& player = scene.player;
  Input& input = scene.world.GetInput();

  /// One frame with `button` pressed, then one with it released.
  void Tap(std::string_view button) {
    // The button is down for exactly one frame, and the released frame afterwards lets a second
    // Tap of the same button count as a new press. One Tap therefore costs two frames of game
    // time.
    input.PressButton(button);
    scene.Frames(1);
    input.ReleaseButton(button);
    scene.Frames(1);
  }
};

// Frames last 1/60 second. After 50 frames, 0.83 seconds have passed, so the first Tap falls
// within the one-second delay. With its two frames and ten more, the second Tap begins on frame
// 63, at 1.05 seconds.
TEST_F(FrameLoopTest, TheStartDelayIgnoresInputForItsFirstSecond) {
  scene.AddWaypoint("wp0", {0, 0, 0});
  controller.startDelay = 1;
  scene.Frames(50);
  Tap("Cancel");
  EXPECT_FALSE(controller.isPaused);
  scene.Frames(10);
  Tap("Cancel");
  EXPECT_TRUE(controller.isPaused);
}

TEST_F(FrameLoopTest, APressOverTheInterfaceChangesNoWeaponButPauseStillToggles) {
  scene.AddWaypoint("wp0", {0, 0, 0});
  // A second weapon is needed, because with the Pistol alone the wheel would have nothing to
  // change to.
  player.weapons.push_back(&scene.AddWeapon("Rifle", 5));
  Object& canvas = scene.Stage("Menu");
  canvas.AddComponent<Canvas>();
  Object& panel = scene.Stage("Panel", &canvas);
  panel.AddComponent<Rect>().size = {200, 200};
  panel.AddComponent<Image>();
  scene.Frames(2);
  input.SetPointer({640, 360});  // the panel's centre

  input.SetAxis("Mouse ScrollWheel", 1);
  scene.Frames(1);
  // The wheel goes back to rest, or its value would still be set when the pointer later leaves the
  // panel.
  input.SetAxis("Mouse ScrollWheel", 0);
  EXPECT_EQ(player.weaponIndex, 0);
  Tap("Cancel");
  EXPECT_TRUE(controller.isPaused);
  // The pause is lifted directly, so that the second half checks the wheel in a running game.
  controller.Unpause();

  input.SetPointer({10, 10});
  input.SetAxis("Mouse ScrollWheel", 1);
  scene.Frames(1);
  EXPECT_EQ(player.weaponIndex, 1) << "away from the panel the wheel changes weapon";
}

// Three targets at (-6, 0, 10), (0, 0, 10) and (0, 3, 10) average to (-2, 1, 10), which is the
// expected direction from the waypoint at the origin. Each enemy and each pickup weighs the same.
TEST_F(FrameLoopTest, TheViewTurnsTowardTheAverageOfEnemiesAndPickupsBeforeTheyAppear) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKEnemy& left = scene.AddEnemy("Left", {-6, 0, 10});
  WSKEnemy& right = scene.AddEnemy("Right", {0, 0, 10});
  WSKPickup& pickup = scene.AddPickup("Medkit", {0, 3, 10});
  start.enemies = {{&left, 30}, {&right, 30}};
  start.pickups = {&pickup};
  // Three seconds are enough for the view to settle, yet far short of the 30 given to both
  // enemies, so they are still inactive.
  scene.Frames(180);
  ASSERT_FALSE(left.GetObject().ActiveSelf());
  const Vector3 expected = glm::normalize(Vector3(-2, 1, 10));
  EXPECT_GT(glm::dot(player.GetObject().Forward(), expected), 0.9999f);
}

// The waypoint faces 40 degrees to the right and allows 30 degrees of free look. The right edge of
// the screen adds the full 30, giving a yaw of 70, and the bottom edge gives a pitch of 30.
TEST_F(FrameLoopTest, FreeLookTurnsTheHeadAroundTheWaypointRotation) {
  WSKWaypoint& start = scene.AddWaypoint("wp0", {0, 0, 0}, {0, 40, 0});
  // With this off, the waypoint's own rotation is the base that the head turns around.
  start.lookAtEnemies = false;
  start.freeLook = 30;
  Object& head = scene.Stage("Head", &player.GetObject());
  player.playerHead = &head;
  scene.AddInterface();
  scene.Frames(1);
  input.SetPointer({1280, 0});  // bottom right
  input.SetMouseButton(true);
  scene.Frames(1);
  const Vector3 angles = head.EulerAngles();
  EXPECT_NEAR(angles.y, 70, 1e-3);
  EXPECT_NEAR(angles.x, 30, 1e-3) << "aiming at the bottom looks down";
}

class TouchChoiceTest : public FrameLoopTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchChoiceTest, ThePointerHalfChoosesThePlayerOnAPhone) {
  // Set before the first frame, since the controller is expected to know it is on a phone once
  // that frame has run.
  scene.world.Extension<Platform>().SetMobile(true);
  scene.AddWaypoint("wp0", {0, 0, 0});
  scene.AddInterface();
  // Added after AddInterface, because AddPlayer2 builds an interface for player 2 only if the
  // canvas already exists.
  WSKPlayer& player2 = scene.AddPlayer2();
  scene.Frames(1);
  ASSERT_TRUE(controller.isMobile);
  // Both weapons are emptied so that one reload press shows who was chosen: that player's weapon
  // goes from 0 to 10 and the other stays at 0.
  player.SelectedWeapon()->ammoCount = 0;
  player2.SelectedWeapon()->ammoCount = 0;
  player2.isDead = GetParam().player2Dead;

  input.SetPointer({GetParam().x, 300});
  input.SetTouchCount(1);
  Tap("Fire2");
  EXPECT_EQ(player2.SelectedWeapon()->ammoCount, GetParam().player2Chosen ? 10 : 0);
  EXPECT_EQ(player.SelectedWeapon()->ammoCount, GetParam().player2Chosen ? 0 : 10);
}

INSTANTIATE_TEST_SUITE_P(Halves, TouchChoiceTest, ::testing::ValuesIn(kTouchHalves), CaseName());

// A weapon with 3 of its 10 rounds left ignores the button; only at 0 does the same press fill it
// to 10.
TEST_F(FrameLoopTest, ReloadInputRefillsOnlyAnEmptyWeapon) {
  scene.AddWaypoint("wp0", {0, 0, 0});
  scene.Frames(1);
  WSKWeapon& weapon = *player.SelectedWeapon();
  weapon.ammoCount = 3;
  Tap("Fire2");
  EXPECT_EQ(weapon.ammoCount, 3);
  weapon.ammoCount = 0;
  Tap("Fire2");
  EXPECT_EQ(weapon.ammoCount, 10);
}

TEST_F(FrameLoopTest, OnAPhoneTheCrosshairIsHiddenAtStartAndOnceTheWeaponIsReady) {
  scene.world.Extension<Platform>().SetMobile(true);
  scene.AddWaypoint("wp0", {0, 0, 0});
  scene.AddInterface();
  controller.startDelay = 1;  // the frame loop's own hiding cannot run yet
  scene.Frames(1);
  Image& image = *player.crosshair->GetComponent<Image>();
  EXPECT_FALSE(image.Enabled()) << "start-up hides it, even when the controller starts before the player";
  controller.startDelay = 0;
  image.SetEnabled(true);  // as a shot shows it
  WSKWeapon& weapon = *player.SelectedWeapon();
  // At 1/60 second a frame, three frames count up to 0.05, below the rate of 0.1, so the image
  // stays. Five more bring it to 0.13, and the crosshair is hidden.
  weapon.fireRate = 0.1f;
  weapon.fireRateCount = 0;
  scene.Frames(3);
  EXPECT_TRUE(image.Enabled()) << "not ready yet";
  EXPECT_NEAR(weapon.fireRateCount, 3 * GameScene::kFrame, 1e-5);
  scene.Frames(5);
  EXPECT_FALSE(image.Enabled());
}

TEST_F(FrameLoopTest, AfterTheEndOnlyConfirmAndMainMenuAreRead) {
  scene.AddWaypoint("wp0", {0, 0, 0});
  scene.Frames(1);
  controller.GameOver(2);
  std::string loaded;
  // The source only notes the name asked for and returns an empty builder with an error. No scene
  // replaces the level, so the controller can still be read after the press.
  scene.world.SetSceneSource([&loaded](std::string_view name, std::string& error) -> SceneBuilder {
    loaded = name;
    error = "not in this test";
    return {};
  });
  Tap("Cancel");
  EXPECT_FALSE(controller.isPaused);
  EXPECT_EQ(loaded, "StartMenu");
}

}  // namespace
}  // namespace Waystrike::Testing
