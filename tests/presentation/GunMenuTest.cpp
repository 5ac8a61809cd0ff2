// The start menu's guns: a pull claims the first free player and the corner says who holds
// what; the calibration screen takes the first gun pulled, stores the map its five shots give
// and closes, and starts again on shots that do not span the screen.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKCalibration.hpp"
#include "tests/presentation/PresentationWorld.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

class GunMenuTest : public PresentationWorld {
 protected:
  void SetUp() override {
    world.SetSceneSource(MakeSceneSource(DemoContentFolder()));
    world.SetScreenSize({1280, 720});
    ASSERT_TRUE(world.LoadSceneNow("StartMenu")) << "see the log";
    Frames(1);
  }
  void Pull(int device) {
    devices.SetTrigger(device, true);
    Frames(1);
    devices.SetTrigger(device, false);
    Frames(1);
  }
  std::string Corner() const { return world.FindByPath("GunCanvas/GunPlayers")->GetComponent<Text>()->text; }
  WSKCalibration& Calibration() { return *world.FindFirst<WSKCalibration>(); }
  bool PanelShown() const { return world.FindByPath("GunCanvas/Calibration")->ActiveSelf(); }

  PointerDevices& devices = world.Extension<PointerDevices>();
};

TEST_F(GunMenuTest, APullClaimsTheFirstFreePlayerAndTheCornerSaysWho) {
  EXPECT_EQ(Corner(), "") << "nothing to say without a gun";
  const int first = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Red Gun", false);
  const int second = devices.Connect(PointerKind::EvdevDevice, "gun-2", "Blue Gun", false);
  Frames(1);
  EXPECT_EQ(Corner(), "Player 1: pull a trigger to join\nPlayer 2: pull a trigger to join");
  Pull(second);
  Pull(second);  // already held: nothing more
  EXPECT_EQ(Corner(), "Player 1: Blue Gun\nPlayer 2: pull a trigger to join");
  Pull(first);
  EXPECT_EQ(Corner(), "Player 1: Blue Gun\nPlayer 2: Red Gun");
  EXPECT_EQ(devices.Find(first)->player, 2);
}

TEST_F(GunMenuTest, TheCalibrationScreenStoresTheFirstPulledGunsMapAndCloses) {
  const int gun = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Red Gun", false);
  const int other = devices.Connect(PointerKind::AbsoluteJoystick, "gun-2", "Blue Gun", false);
  EXPECT_FALSE(PanelShown());
  Calibration().Open();
  Frames(1);
  EXPECT_TRUE(PanelShown());
  Pull(gun);
  EXPECT_EQ(devices.Find(gun)->player, 0) << "a pull on the calibration screen claims nothing";
  // The gun reads the screen squeezed into the middle of its range; the other gun's pulls do
  // not count.
  const auto reading = [](Vector2 screen) { return Vector2(0.25f + 0.5f * screen.x, 0.75f - 0.5f * screen.y); };
  for (const Vector2 mark : PointerCalibration::Targets()) {
    const Object& shown = *world.FindByPath("GunCanvas/Calibration/Mark");
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FLOAT_EQ(shown.Position().x, mark.x * 1280);
    EXPECT_FLOAT_EQ(shown.Position().y, mark.y * 720);
    Pull(other);
    devices.Move(gun, reading(mark), false);
    Pull(gun);
  }
  const Vector2 centre = devices.Find(gun)->calibration.Apply(reading({0.3f, 0.8f}));
  EXPECT_NEAR(centre.x, 0.3f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.8f, 1e-4f);
  EXPECT_EQ(devices.Find(other)->calibration.terms, PointerCalibration{}.terms);
  EXPECT_TRUE(world.GetSettings().HasKey("Pointer/gun-1/Calibration/0"));
  Frames(static_cast<int>(Calibration().closeDelay * 60) + 2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Calibration().Running());
}

TEST_F(GunMenuTest, ShotsThatDoNotSpanTheScreenStartTheCalibrationAgain) {
  const int gun = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Red Gun", false);
  Calibration().Open();
  Pull(gun);
  for (int shot = 0; shot < 5; ++shot) Pull(gun);  // never moved: five shots at one point
  EXPECT_TRUE(Calibration().Running());
  EXPECT_FALSE(world.GetSettings().HasKey("Pointer/gun-1/Calibration/0"));
  EXPECT_EQ(world.FindByPath("GunCanvas/Calibration/Mark")->Position().x, 0.1f * 1280) << "the first mark again";
}

}  // namespace
}  // namespace Waystrike::Testing
