// A mouse-like kernel device read on its own, fed recorded event streams as the kernel sends
// them: readings take effect whole at each report, absolute axes span their range with its ends
// off the screen, relative motion adds up, and after a drop the synced state counts.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/base/Log.hpp"
#include "engine/desktop/EvdevPointer.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

/// A recorded stream, handed out until it runs dry.
class RecordedSource : public EvdevSource {
 public:
  void Add(unsigned short type, unsigned short code, int value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    events_.push_back(event);
  }
  void Report() { Add(EV_SYN, SYN_REPORT, 0); }
  bool Next(input_event& event) override {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
  }
  std::optional<Range> AbsoluteRange(unsigned code) const override {
    const auto found = ranges_.find(code);
    if (found == ranges_.end()) return std::nullopt;
    return found->second;
  }
  std::map<unsigned, Range> ranges_;

 private:
  std::deque<input_event> events_;
};

class EvdevPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStandardErrorEnabled(false);
    world.SetScreenSize({1000, 500});
    id = devices.Connect(PointerKind::EvdevDevice, "evdev:Gun:1209:0003:usb-1", "Gun", false);
    devices.Claim(id, 1);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }
  const PointerDevice& Device() const { return *devices.Find(id); }

  World world;
  PointerDevices& devices = world.Extension<PointerDevices>();
  int id = 0;
  RecordedSource source;
};

TEST_F(EvdevPointerTest, AnAbsoluteGunSpansItsRangeAndItsEndsAreOffTheScreen) {
  EvdevPointer gun(source, devices, id);
  source.ranges_ = {{ABS_X, {0, 1000}}, {ABS_Y, {-500, 500}}};
  source.Add(EV_ABS, ABS_X, 250);
  source.Add(EV_ABS, ABS_Y, 0);
  gun.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 0.5f) << "nothing before the report";
  source.Report();
  gun.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 0.25f);
  EXPECT_FLOAT_EQ(Device().raw.y, 0.5f);
  EXPECT_FALSE(devices.Aim(1)->outside);
  // Pointed past the screen, the gun reads the end of its range.
  source.Add(EV_ABS, ABS_Y, 500);
  source.Report();
  gun.Pump();
  EXPECT_TRUE(devices.Aim(1)->outside);
  EXPECT_FLOAT_EQ(Device().raw.y, 1.0f);
}

TEST_F(EvdevPointerTest, TheTriggerAndTheSecondButtonAreThePlayersWithThePullListed) {
  EvdevPointer gun(source, devices, id);
  source.ranges_ = {{ABS_X, {0, 1000}}, {ABS_Y, {0, 1000}}};
  source.Add(EV_ABS, ABS_X, 800);
  source.Add(EV_KEY, BTN_LEFT, 1);
  source.Add(EV_KEY, BTN_RIGHT, 1);
  source.Report();
  gun.Pump();
  world.GetInput().BeginFrame(0.1f);
  EXPECT_TRUE(world.GetInput().GetButtonDown("Fire1"));
  EXPECT_TRUE(world.GetInput().GetButtonDown("Fire2"));
  EXPECT_EQ(devices.Pulls(), std::vector<int>{id});
  EXPECT_FLOAT_EQ(Device().raw.x, 0.8f) << "the pull sees where the same report points";
  source.Add(EV_KEY, BTN_LEFT, 0);
  source.Report();
  gun.Pump();
  world.GetInput().BeginFrame(0.1f);
  EXPECT_TRUE(world.GetInput().GetButtonUp("Fire1"));
}

TEST_F(EvdevPointerTest, RelativeMotionAddsUpAndStopsAtTheEndsOfTheRange) {
  EvdevPointer mouse(source, devices, id);
  source.Add(EV_REL, REL_X, 200);
  source.Add(EV_REL, REL_Y, -100);
  source.Report();
  source.Add(EV_REL, REL_X, 200);
  source.Report();
  mouse.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 0.5f + 400 / EvdevPointer::kCountsAcross);
  EXPECT_FLOAT_EQ(Device().raw.y, 0.5f - 100 / EvdevPointer::kCountsAcross);
  EXPECT_FALSE(Device().atEdge);
  source.Add(EV_REL, REL_X, -5000);
  source.Report();
  mouse.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 0);
  EXPECT_TRUE(Device().atEdge);
  source.Add(EV_REL, REL_X, 100);
  source.Report();
  mouse.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 100 / EvdevPointer::kCountsAcross) << "back at once";
  EXPECT_FALSE(Device().atEdge);
}

// After a drop libevdev hands over the changes since what it last gave (its sync) and a report:
// a press lost in the drop never fires, and the reading is the device's own at once.
TEST_F(EvdevPointerTest, AfterADropTheSyncedStateCountsAndAPressLostInItNeverFires) {
  EvdevPointer gun(source, devices, id);
  source.ranges_ = {{ABS_X, {0, 1000}}, {ABS_Y, {0, 1000}}};
  source.Add(EV_ABS, ABS_X, 100);
  source.Add(EV_KEY, BTN_LEFT, 1);
  source.Add(EV_SYN, SYN_DROPPED, 0);
  source.Add(EV_ABS, ABS_X, 300);
  source.Add(EV_KEY, BTN_LEFT, 0);
  source.Report();
  gun.Pump();
  EXPECT_FLOAT_EQ(Device().raw.x, 0.3f);
  EXPECT_FALSE(Device().trigger);
  EXPECT_TRUE(devices.Pulls().empty());
}

}  // namespace
}  // namespace Waystrike::Engine

#endif
