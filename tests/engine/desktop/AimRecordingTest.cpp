// Where the players' guns pointed is part of a recording: the recorder writes each change of a
// player's aim as the game read it (on the screen, off it, the gun gone), and the input script
// gives the same aims back to a run that has no guns.
#include <gtest/gtest.h>

#include "app/InputScript.hpp"
#include "engine/base/Log.hpp"
#include "engine/desktop/InputRecorder.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

TEST(AimRecording, AGunsAimsReplayExactlyWithoutTheGun) {
  Log::SetStandardErrorEnabled(false);
  Testing::TestFolder folder("aims");
  World recorded;
  recorded.SetScreenSize({640, 480});
  PointerDevices& devices = recorded.Extension<PointerDevices>();
  const int gun = devices.Connect(PointerKind::AbsoluteJoystick, "gun-1", "Gun", false);
  devices.Claim(gun, 2);
  InputRecorder recorder(folder / "session.input.json", 1, false);
  // Frame by frame: a reading, the same again, one off the screen, and the gun unplugged.
  const std::vector<std::optional<Vector2>> readings = {Vector2(0.3f, 0.6f), Vector2(0.3f, 0.6f), Vector2(0.0f, 0.6f),
                                                        std::nullopt};
  std::vector<std::optional<PointerAim>> read;
  for (const std::optional<Vector2>& reading : readings) {
    if (reading) devices.Move(gun, *reading, reading->x == 0);
    else devices.Disconnect(gun);
    recorded.Step(1.0f / 60);
    recorder.AfterStep(recorded, 1.0f / 60);
    read.push_back(devices.Aim(2));
  }
  ASSERT_TRUE(recorder.Write());

  std::vector<std::string> errors;
  const std::optional<App::InputScript> script = App::InputScript::Load(folder / "session.input.json", errors);
  ASSERT_TRUE(script.has_value()) << ::testing::PrintToString(errors);
  World replayed;
  replayed.SetScreenSize({640, 480});
  for (std::size_t frame = 1; frame <= readings.size(); ++frame) {
    script->Apply(replayed, frame);
    replayed.Step(1.0f / 60);
    const std::optional<PointerAim> aim = replayed.Extension<PointerDevices>().Aim(2);
    const std::optional<PointerAim>& expected = read[frame - 1];
    ASSERT_EQ(aim.has_value(), expected.has_value()) << "frame " << frame;
    if (!aim) continue;
    EXPECT_EQ(aim->pixels, expected->pixels) << "frame " << frame;
    EXPECT_EQ(aim->outside, expected->outside) << "frame " << frame;
  }
  EXPECT_TRUE(read[2]->outside);
  EXPECT_FALSE(replayed.Extension<PointerDevices>().Aim(1).has_value()) << "player 1 had no gun";
  Log::SetStandardErrorEnabled(true);
}

}  // namespace
}  // namespace Waystrike::Engine
