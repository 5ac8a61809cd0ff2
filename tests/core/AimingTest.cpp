// Aiming: pointer and axes, keeping the aim on screen, free look and recoil recovery, for one
// and two players.
#include <gtest/gtest.h>

#include "engine/scene/PointerDevices.hpp"
#include "engine/services/Platform.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

class AimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    waypoint.freeLook = 30;
    waypoint.lookAtEnemies = false;
    scene.AddInterface();
  }
  /// Starts the level and leaves the pointer resting where it is.
  void Begin() {
    scene.Frames(1);
    input.SetPointer({0, 0});
  }
  // Only the one frame run here sees the button held; it is released without another frame, so
  // what a test reads next is the result of the press.
  void PointAt(Vector2 pixel) {
    input.SetPointer(pixel);
    input.SetMouseButton(true);
    scene.Frames(1);
    input.SetMouseButton(false);
  }

  // Must stay first: members are built in order, and the references below are taken from it.
  GameScene scene;
  WSKPlayer& player = scene.player;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  Input& input = scene.world.GetInput();
};

TEST_F(AimingTest, StartPlacesTheCrosshairsForOneAndTwoPlayers) {
  WSKPlayer& player2 = scene.AddPlayer2();
  scene.Frames(1);
  EXPECT_EQ(player.aimPosition, Vector3(0.3f * 1280, 360, 0));
  EXPECT_EQ(player2.aimPosition, Vector3(0.7f * 1280, 360, 0));
  EXPECT_EQ(player.crosshair->Position(), player.aimPosition);
}

// A pointer pixel and the aim it must give, counted from the bottom left corner. Each axis is
// limited by itself: (2000, 300) loses only its excess x and becomes (1280, 300).
struct ClampCase {
  const char* name;
  Vector2 pointer;
  Vector2 aim;
};

class AimClampTest : public AimingTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(AimClampTest, TheAimStaysOnScreen) {
  Begin();
  PointAt(GetParam().pointer);
  EXPECT_EQ(Vector2(player.aimPosition), GetParam().aim);
  EXPECT_EQ(player.aimPosition.z, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, AimClampTest,
                         ::testing::Values(ClampCase{"past_the_right", {2000, 300}, {1280, 300}},
                                           ClampCase{"past_the_bottom_left", {-40, -5}, {0, 0}},
                                           ClampCase{"past_the_top", {500, 900}, {500, 720}},
                                           ClampCase{"centre", {640, 360}, {640, 360}}),
                         CaseName());

// The offset is zero at the centre and 30, the waypoint's freeLook, at an edge, negative to the
// left and below. The axes are independent: the corner (0, 720) gives (-30, 30), not a vector cut
// to length 30.
struct LookCase {
  const char* name;
  Vector2 pointer;
  Vector2 look;
};

class FreeLookTest : public AimingTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(FreeLookTest, TheOffsetReachesTheLimitAtTheEdges) {
  Begin();
  PointAt(GetParam().pointer);
  EXPECT_NEAR(player.freeLookDirection.x, GetParam().look.x, 1e-4);
  EXPECT_NEAR(player.freeLookDirection.y, GetParam().look.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Limits, FreeLookTest,
                         ::testing::Values(LookCase{"right_edge", {1280, 360}, {30, 0}},
                                           LookCase{"centre", {640, 360}, {0, 0}},
                                           LookCase{"bottom_edge", {640, 0}, {0, -30}},
                                           LookCase{"top_left_corner", {0, 720}, {-30, 30}}),
                         CaseName());

TEST_F(AimingTest, TwoPlayersNeverLookAround) {
  scene.AddPlayer2();
  Begin();
  // The top right corner, where a lone player's view would be turned to the limit on both axes.
  PointAt({1280, 720});
  EXPECT_EQ(player.freeLookDirection, Vector2(0, 0));
}

TEST_F(AimingTest, RecoilFadesByThreeFrameTimesAndRidesOnThePointer) {
  Begin();
  PointAt({400, 300});
  // The frame adds the whole recoil to the pointer, 400 + 10 and 300 + 20, and fades it only
  // afterwards: at 60 frames a second 1 - 3/60 keeps 0.95, which leaves 9.5 and 19.
  player.currentRecoil = {10, 20, 0};
  scene.Frames(1);
  EXPECT_EQ(Vector2(player.aimPosition), Vector2(410, 320)) << "the pointer still drives the aim";
  const float kept = 1 - 3 * GameScene::kFrame;
  EXPECT_NEAR(player.currentRecoil.x, 10 * kept, 1e-4);
  EXPECT_NEAR(player.currentRecoil.y, 20 * kept, 1e-4);
}

TEST_F(AimingTest, AnAxisMovesTheCrosshairAtCrosshairSpeed) {
  Begin();
  PointAt({100, 300});
  // The pointer still rests at (100, 300), so the aim getting to x 600 also shows that a resting
  // pointer does not pull it back.
  input.SetAxis("Horizontal", 1);
  scene.Frames(30);
  EXPECT_FALSE(player.usingMouse);
  EXPECT_NEAR(player.aimPosition.x, 100 + 500, 0.05f) << "half a second at 1000 pixels a second";
  EXPECT_EQ(player.aimPosition.y, 300);
}

TEST_F(AimingTest, APlayerWithoutCrosshairIsNotAimed) {
  Begin();
  player.crosshair = nullptr;
  // Set to show that the recoil is left alone too: it neither shifts the aim nor fades.
  player.currentRecoil = {10, 0, 0};
  const Vector3 before = player.aimPosition;
  PointAt({50, 50});
  EXPECT_EQ(player.aimPosition, before);
  EXPECT_EQ(player.currentRecoil.x, 10);
}

TEST_F(AimingTest, OnADesktopTheMouseMovesOnlyPlayerOne) {
  WSKPlayer& player2 = scene.AddPlayer2();
  Begin();
  const Vector3 start2 = player2.aimPosition;
  PointAt({100, 100});
  EXPECT_EQ(Vector2(player.aimPosition), Vector2(100, 100));
  EXPECT_EQ(player2.aimPosition, start2);
  input.SetAxis("HorizontalPlayer2", -1);
  scene.Frames(6);
  // Six frames are a tenth of a second, which is 100 pixels at 1000 a second.
  EXPECT_NEAR(player2.aimPosition.x, start2.x - 100, 0.05f);
  EXPECT_EQ(Vector2(player.aimPosition), Vector2(100, 100));
}

// Once player 2 took the mouse, the pointer it moves (still there for the menus) is not player
// 1's aim, even for a player 1 who aimed with it before.
TEST_F(AimingTest, TheMouseTakenByPlayer2NoLongerMovesPlayerOne) {
  WSKPlayer& player2 = scene.AddPlayer2();
  Begin();
  PointAt({100, 100});
  PointerDevices& devices = scene.world.Extension<PointerDevices>();
  const int mouse = devices.Connect(PointerKind::Mouse, "mouse", "mouse", false);
  devices.Claim(mouse, 2);
  // The device moves in fractions of the screen: (0.5, 0.5) is pixel (640, 360).
  devices.Move(mouse, {0.5f, 0.5f}, false);
  // Moves the shared pointer away from both aims, so that a player 1 still reading it would land
  // on (300, 300).
  input.SetPointer({300, 300});
  scene.Frames(1);
  EXPECT_EQ(Vector2(player.aimPosition), Vector2(100, 100));
  EXPECT_EQ(Vector2(player2.aimPosition - player2.currentRecoil), 0.5f * scene.world.ScreenSize());
}

TEST_F(AimingTest, OnAPhoneATouchMovesBothCrosshairs) {
  scene.world.Extension<Platform>().SetMobile(true);
  WSKPlayer& player2 = scene.AddPlayer2();
  Begin();
  // Only player 2 has recoil, so 208 against 200 shows that the touch is shared while the recoil
  // is not.
  player2.currentRecoil = {0, 8, 0};
  input.SetPointer({900, 200});
  input.SetTouchCount(1);
  scene.Frames(1);
  EXPECT_EQ(Vector2(player.aimPosition), Vector2(900, 200));
  EXPECT_NEAR(player2.aimPosition.y, 200 + 8, 1e-4);
  EXPECT_EQ(player2.aimPosition.x, 900);
}

}  // namespace
}  // namespace Waystrike::Testing
