// The order of one frame: input and time, interface events, fixed steps, start hooks, per-frame
// hooks, routines, delayed calls, end of frame.
#include <gtest/gtest.h>

#include "engine/scene/World.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

// The frame number after the "@" lets one flat list prove both the order of the stages and the
// frame each ran in.
void Note(const World& world, const std::string& what) {
  Steps().push_back(what + "@" + std::to_string(world.GetTime().FrameCount()));
}

class StepRecorder : public WorldExtension {
 public:
  explicit StepRecorder(World& world) : world_(world) {}
  void FixedStep(float) override { Note(world_, "fixed"); }
  void EndFrame() override { Note(world_, "end"); }

 private:
  World& world_;
};

class FrameProbe : public Component {
  WAYSTRIKE_COMPONENT(FrameProbe, Component);

 public:
  void Start() override {
    Note(GetWorld(), "start");
    // Started in frame 1, the routine waits for the next frame, so its line carries @2.
    StartRoutine(Later(), RoutineName("Later"));
    // Even with a delay of 0 the call does not run in the frame that asked for it: it comes in
    // frame 2, after the routine.
    Invoke(MessageName("Called"), 0);
  }
  void OnFrame() override { Note(GetWorld(), GetWorld().GetInput().GetButton("Fire1") ? "frame fire" : "frame"); }
  void Called() { Note(GetWorld(), "delayed call"); }
  Routine Later() {
    co_await Wait::NextFrame();
    Note(GetWorld(), "routine");
  }
};
void FrameProbe::Describe(TypeBuilder<FrameProbe>& type) { type.WAYSTRIKE_OPERATION(Called); }
WAYSTRIKE_REGISTER(FrameProbe)

TEST(FrameTest, EachStageRunsInItsPlaceAndInterfaceEventsBelongToTheFrameTheyArePostedFor) {
  Steps().clear();
  World world;
  world.Extension<StepRecorder>();
  world.CreateObject("Probe").AddComponent<FrameProbe>();
  world.GetInput().PressButton("Fire1");
  // Posted before the first step, the event runs inside it, after the start hooks and before the
  // per-frame ones. By then the press of Fire1 is already latched.
  world.PostInterfaceEvent([&world] {
    Note(world, world.GetInput().GetButton("Fire1") ? "click with input" : "click");
  });
  world.Step(0.025f);  // one fixed step of 0.02 s falls in it
  // The 0.005 s left over and the new 0.025 s make 0.03 s, again enough for one fixed step.
  world.Step(0.025f);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"fixed@1", "start@1", "click with input@1", "frame fire@1", "end@1",
                                               "fixed@2", "frame fire@2", "routine@2", "delayed call@2", "end@2"}));
}

}  // namespace
}  // namespace Waystrike::Testing
