// Pointing devices as players' aims: the calibration's fit, claims and calibrations kept by the
// device's identity across a restart, aims off the screen, triggers as the players' controls,
// and where recoil shakes go; the mouse and the pads claimed as the guns are.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

// ------------------------------------------------------------------ the calibration's fit

struct FitCase {
  const char* name;
  PointerCalibration truth;
};

class CalibrationFitTest : public ::testing::TestWithParam<FitCase> {};

// Five readings and where a known map puts them give that map back.
TEST_P(CalibrationFitTest, FiveReadingsGiveTheDevicesMapBack) {
  const PointerCalibration& truth = GetParam().truth;
  // Five readings spread over the device's range, and where the true map puts them.
  std::vector<Vector2> raw;
  for (float x : {0.1f, 0.9f, 0.4f, 0.7f, 0.5f}) raw.push_back({x, 0.6f * x * x + 0.1f + (x > 0.5f ? 0.3f : 0)});
  std::vector<Vector2> screen;
  for (const Vector2 point : raw) screen.push_back(truth.Apply(point));
  const std::optional<PointerCalibration> fitted = PointerCalibration::Fit(raw, screen);
  ASSERT_TRUE(fitted.has_value());
  for (std::size_t i = 0; i < truth.terms.size(); ++i) EXPECT_NEAR(fitted->terms[i], truth.terms[i], 1e-4f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Maps, CalibrationFitTest,
    ::testing::Values(FitCase{"TheDefault", {}}, FitCase{"SqueezedAndShifted", {{2, 0, -0.5f, 0, -1.6f, 1.3f}}},
                      FitCase{"TurnedAndSkewed", {{0.9f, 0.2f, 0.05f, -0.15f, -1.1f, 1.0f}}}),
    Testing::CaseName());

TEST(CalibrationFit, ShotsThatDoNotSpanThePlaneGiveNoMap) {
  const std::vector<Vector2> onALine = {{0.1f, 0.1f}, {0.3f, 0.3f}, {0.5f, 0.5f}, {0.7f, 0.7f}, {0.9f, 0.9f}};
  const std::array<Vector2, 5> marks = PointerCalibration::Targets();
  EXPECT_FALSE(PointerCalibration::Fit(onALine, marks).has_value());
  const std::vector<Vector2> allAlike(5, Vector2(0.5f, 0.5f));
  EXPECT_FALSE(PointerCalibration::Fit(allAlike, marks).has_value());
  const std::vector<Vector2> two = {{0.1f, 0.1f}, {0.9f, 0.3f}};
  EXPECT_FALSE(PointerCalibration::Fit(two, std::span(marks).first(2)).has_value());
}

TEST(CalibrationFit, TheDefaultOnlyTurnsTheDevicesYOver) {
  const Vector2 screen = PointerCalibration{}.Apply({0.25f, 0.1f});
  EXPECT_FLOAT_EQ(screen.x, 0.25f);
  EXPECT_FLOAT_EQ(screen.y, 0.9f);
}

// ------------------------------------------------------------------ claims, aims, triggers

class PointerDevicesTest : public ::testing::Test {
 protected:
  /// A world as a fresh start of the program on the test's settings file.
  std::unique_ptr<World> Start() {
    auto world = std::make_unique<World>();
    world->SetSettings(std::make_unique<Settings>(folder / "settings.json"));
    world->SetScreenSize({800, 600});
    return world;
  }
  static PointerDevices& Devices(World& world) { return world.Extension<PointerDevices>(); }

  Testing::TestFolder folder{"pointers"};
};

TEST_F(PointerDevicesTest, ClaimsAndCalibrationsComeBackWithTheSameDeviceAfterARestart) {
  const PointerCalibration squeezed{{2, 0, -0.5f, 0, -2, 1.5f}};
  {
    std::unique_ptr<World> world = Start();
    PointerDevices& devices = Devices(*world);
    const int gunA = devices.Connect(PointerKind::AbsoluteJoystick, "joystick:Gun:1209:0001:A1", "Gun", true);
    const int gunB = devices.Connect(PointerKind::AbsoluteJoystick, "joystick:Gun:1209:0001:B2", "Gun", true);
    devices.Claim(gunB, 1);
    devices.Claim(gunA, 2);
    devices.Calibrate(gunA, squeezed);
    world->Step(0.1f);  // the end of the frame writes the settings
  }
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  // Plugged in the other way round, with an unknown device first: identity, not order, counts.
  devices.Connect(PointerKind::EvdevDevice, "evdev:Mouse:046d:c077:usb-1", "Mouse", false);
  const int gunA = devices.Connect(PointerKind::AbsoluteJoystick, "joystick:Gun:1209:0001:A1", "Gun", true);
  const int gunB = devices.Connect(PointerKind::AbsoluteJoystick, "joystick:Gun:1209:0001:B2", "Gun", true);
  ASSERT_NE(devices.OfPlayer(1), nullptr);
  ASSERT_NE(devices.OfPlayer(2), nullptr);
  EXPECT_EQ(devices.OfPlayer(1)->id, gunB);
  EXPECT_EQ(devices.OfPlayer(2)->id, gunA);
  EXPECT_EQ(devices.Find(gunA)->calibration.terms, squeezed.terms);
  devices.Move(gunA, {0.5f, 0.5f}, false);
  const std::optional<PointerAim> aim = devices.Aim(2);
  ASSERT_TRUE(aim.has_value());
  EXPECT_FLOAT_EQ(aim->pixels.x, 0.5f * 800);
  EXPECT_FLOAT_EQ(aim->pixels.y, 0.5f * 600);
  EXPECT_FALSE(aim->outside);
}

TEST_F(PointerDevicesTest, AClaimTakesTheDeviceFromItsHolderAndThePlayersEarlierDeviceBack) {
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  const int one = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "One", false);
  const int two = devices.Connect(PointerKind::AbsoluteJoystick, "gun-2", "Two", false);
  devices.Claim(one, 1);
  devices.Claim(two, 2);
  devices.Claim(one, 2);
  EXPECT_EQ(devices.Find(one)->player, 2);
  EXPECT_EQ(devices.Find(two)->player, 0);
  EXPECT_EQ(devices.OfPlayer(1), nullptr);
  world->Step(0.1f);
  EXPECT_EQ(Settings(folder / "settings.json").GetFloat("Pointer/gun-2/Player", -1), 0) << "stored as unclaimed";
  // A device that comes back keeps its claim; while it is gone its player has none.
  devices.Disconnect(one);
  EXPECT_EQ(devices.OfPlayer(2), nullptr);
  EXPECT_EQ(devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "One", false), one);
  EXPECT_EQ(devices.OfPlayer(2)->id, one);
}

TEST_F(PointerDevicesTest, TwoDevicesStoredForOnePlayerGiveItToTheFirstConnected) {
  {
    Settings stored(folder / "settings.json");
    stored.SetFloat("Pointer/gun-1/Player", 1);
    stored.SetFloat("Pointer/gun-2/Player", 1);  // two programs' claims, say
    stored.Flush();
  }
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  const int first = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "One", false);
  const int second = devices.Connect(PointerKind::AbsoluteJoystick, "gun-2", "Two", false);
  EXPECT_EQ(devices.OfPlayer(1)->id, first);
  EXPECT_EQ(devices.Find(second)->player, 0);
}

struct AimCase {
  const char* name;
  Vector2 raw;
  bool atEnd;
  bool outside;
};

class PointerAimTest : public ::testing::TestWithParam<AimCase> {};

// Outside on any side, through the calibration, or at the very end of the device's range.
TEST_P(PointerAimTest, AnAimPastTheScreensEdgeIsOutsideNotClamped) {
  World world;
  world.SetScreenSize({1000, 500});
  PointerDevices& devices = world.Extension<PointerDevices>();
  const int gun = devices.Connect(PointerKind::EvdevDevice, "gun", "Gun", false);
  devices.Claim(gun, 1);
  // The gun's range reaches a quarter past the screen on every side.
  devices.Calibrate(gun, PointerCalibration{{1.5f, 0, -0.25f, 0, -1.5f, 1.25f}});
  devices.Move(gun, GetParam().raw, GetParam().atEnd);
  const std::optional<PointerAim> aim = devices.Aim(1);
  ASSERT_TRUE(aim.has_value());
  EXPECT_EQ(aim->outside, GetParam().outside);
  const Vector2 expected = devices.Find(gun)->calibration.Apply(GetParam().raw) * Vector2(1000, 500);
  EXPECT_FLOAT_EQ(aim->pixels.x, expected.x);
  EXPECT_FLOAT_EQ(aim->pixels.y, expected.y);
}

INSTANTIATE_TEST_SUITE_P(Sides, PointerAimTest,
                         ::testing::Values(AimCase{"Centre", {0.5f, 0.5f}, false, false},
                                           AimCase{"Left", {0.1f, 0.5f}, false, true},
                                           AimCase{"Right", {0.9f, 0.5f}, false, true},
                                           AimCase{"Top", {0.5f, 0.1f}, false, true},
                                           AimCase{"Bottom", {0.5f, 0.9f}, false, true},
                                           AimCase{"JustInside", {0.17f, 0.83f}, false, false},
                                           AimCase{"AtTheEndOfItsRange", {0.5f, 0.5f}, true, true}),
                         Testing::CaseName());

TEST_F(PointerDevicesTest, AClaimedTriggerIsItsPlayersShotAndAnyPullIsListedForItsFrame) {
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  Input& input = world->GetInput();
  const int one = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "One", false);
  const int two = devices.Connect(PointerKind::AbsoluteJoystick, "gun-2", "Two", false);
  const int loose = devices.Connect(PointerKind::AbsoluteJoystick, "gun-3", "Three", false);
  devices.Claim(two, 2);
  devices.SetTrigger(two, true);
  devices.SetTrigger(loose, true);
  devices.SetReload(two, true);
  input.BeginFrame(0.1f);
  EXPECT_TRUE(input.GetButtonDown("Fire1Player2"));
  EXPECT_TRUE(input.GetButton("Fire2Player2"));
  EXPECT_FALSE(input.GetButton("Fire1")) << "an unclaimed device shoots for no one";
  EXPECT_EQ(devices.Pulls(), (std::vector<int>{two, loose}));
  world->Step(0.1f);
  EXPECT_TRUE(devices.Pulls().empty()) << "gone at the frame's end";
  // Claimed while held: the pull that claims does not shoot, and a gone device lets go.
  devices.Claim(loose, 1);
  world->Step(0.1f);
  EXPECT_FALSE(input.GetButton("Fire1"));
  devices.Disconnect(two);
  world->Step(0.1f);
  EXPECT_TRUE(input.GetButtonUp("Fire1Player2"));
  (void)one;
}

TEST_F(PointerDevicesTest, RecoilShakesThePlayersDeviceWhenItCanElseThePlayersPad) {
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  const int shaking = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "One", true);
  const int still = devices.Connect(PointerKind::EvdevDevice, "gun-2", "Two", false);
  devices.Claim(shaking, 1);
  devices.Rumble(1, 0.08f);
  devices.Rumble(2, 0.08f);  // no device: player 2's pad
  devices.Claim(still, 2);
  devices.Rumble(2, 0.08f);  // a device that cannot shake: nothing
  const std::vector<RumbleRequest> asked = devices.TakeRumbles();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].device, shaking);
  EXPECT_EQ(asked[1].device, 0);
  EXPECT_EQ(asked[1].player, 2);
  EXPECT_FLOAT_EQ(asked[0].seconds, 0.08f);
  EXPECT_TRUE(devices.TakeRumbles().empty());
}

// ------------------------------------------------------------------ the mouse and the pads claimed

struct ClaimCase {
  const char* name;
  PointerKind kind;
  const char* identity;
  bool canRumble;
  int player;
  bool aims;          // through Aim(), the pointer controls and the interface test by aim
  bool shakesDevice;  // recoil to the device itself; else to the player's pad, or nothing
};

class DeviceClaimTest : public PointerDevicesTest, public ::testing::WithParamInterface<ClaimCase> {};

// The mouse claimed by player 1 and the pads stay on the paths they had unclaimed (the mouse's
// own controls, the pad read as its player's pad); the mouse claimed by player 2 aims and shoots
// for player 2 as a gun does. Every claim comes back with the device's identity after a restart.
TEST_P(DeviceClaimTest, TheClaimRoutesTheDeviceAndComesBackAfterARestart) {
  const ClaimCase& c = GetParam();
  {
    std::unique_ptr<World> world = Start();
    PointerDevices& devices = Devices(*world);
    devices.Claim(devices.Connect(c.kind, c.identity, c.name, c.canRumble), c.player);
    world->Step(0.1f);
  }
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  Input& input = world->GetInput();
  const int device = devices.Connect(c.kind, c.identity, c.name, c.canRumble);
  ASSERT_NE(devices.OfPlayer(c.player), nullptr);
  EXPECT_EQ(devices.OfPlayer(c.player)->id, device);
  EXPECT_EQ(devices.AimingDevice(c.player) != nullptr, c.aims);
  devices.Move(device, {0.25f, 0.25f}, false);
  const std::optional<PointerAim> aim = devices.Aim(c.player);
  ASSERT_EQ(aim.has_value(), c.aims);
  if (aim) {
    EXPECT_EQ(aim->pixels, Vector2(200, 450)) << "from the top-left, as a gun's";
  }
  devices.SetTrigger(device, true);
  input.BeginFrame(0.1f);
  EXPECT_EQ(input.GetButton(c.player == 1 ? "Fire1" : "Fire1Player2"), c.aims);
  EXPECT_FALSE(input.GetButton(c.player == 1 ? "Fire1Player2" : "Fire1")) << "never the other player's";
  devices.Rumble(c.player, 0.08f);
  const std::vector<RumbleRequest> asked = devices.TakeRumbles();
  if (c.shakesDevice) {
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].device, device);
  } else if (!c.aims) {
    ASSERT_EQ(asked.size(), 1u) << "the player's pad";
    EXPECT_EQ(asked[0].device, 0);
    EXPECT_EQ(asked[0].player, c.player);
  } else {
    EXPECT_TRUE(asked.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceClaimTest,
    ::testing::Values(ClaimCase{"MouseForPlayer1", PointerKind::Mouse, "mouse", false, 1, false, false},
                      ClaimCase{"MouseForPlayer2", PointerKind::Mouse, "mouse", false, 2, true, false},
                      ClaimCase{"PadForPlayer1", PointerKind::Gamepad, "pad:Pad:0300aa:S1", true, 1, false, false},
                      ClaimCase{"PadForPlayer2", PointerKind::Gamepad, "pad:Pad:0300aa:S1", true, 2, false, false},
                      ClaimCase{"GunForPlayer2", PointerKind::AbsoluteJoystick, "gun-1", true, 2, true, true}),
    Testing::CaseName());

TEST_F(PointerDevicesTest, TheMouseMovedFromPlayer2ToPlayer1GoesBackToItsOwnControls) {
  std::unique_ptr<World> world = Start();
  PointerDevices& devices = Devices(*world);
  Input& input = world->GetInput();
  const int mouse = devices.Connect(PointerKind::Mouse, "mouse", "mouse", false);
  const int gun = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Gun", false);
  devices.Claim(gun, 1);
  devices.Claim(mouse, 2);
  devices.SetTrigger(mouse, true);
  // Taken from player 2 while held: player 2 lets go, and player 1 gets no shot from it.
  devices.Claim(mouse, 1);
  input.BeginFrame(0.1f);
  EXPECT_FALSE(input.GetButton("Fire1Player2"));
  EXPECT_FALSE(input.GetButton("Fire1"));
  EXPECT_EQ(devices.Find(gun)->player, 0) << "player 1's gun went free";
  EXPECT_FALSE(devices.Aim(1).has_value());
}

}  // namespace
}  // namespace Waystrike::Engine
