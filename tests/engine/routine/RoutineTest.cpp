// Routine waits, stopping, ownership and delayed calls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/Frames.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;
// Steps worlds by hand and checks on which frame routines and delayed calls run, and what ends
// them. Sequencer notes each step as "name@frame", so one comparison of its journal covers both
// order and timing. The RoutineTest fixture steps 1/60 s at a time, which makes one second 60
// frames, while WaitToleranceTest picks its own frame lengths. RoutineStopTest suspends a routine
// that owns a counting local, ends it in different ways and checks that the local was destroyed
// once.
constexpr float kFrame = 1.0f / 60.0f;

/// Records the frame at which each step of its routines ran.
class Sequencer : public Component {
  WAYSTRIKE_COMPONENT(Sequencer, Component);

 public:
  std::vector<std::string> steps;
  RoutineId child;

  void Note(const std::string& what) {
    // The frame count is 0 until the world is first stepped, so whatever runs directly on starting
    // is noted with "@0".
    steps.push_back(what + "@" + std::to_string(GetWorld().GetTime().FrameCount()));
  }

  Routine WaitScaled(float seconds) {
    Note("begin");
    co_await Wait::ScaledSeconds(seconds);
    Note("end");
  }
  Routine WaitReal(float seconds) {
    Note("begin");
    co_await Wait::RealSeconds(seconds);
    Note("end");
  }
  // Ticks on frames 0, 1 and 2, then waits once more after the last tick and ends on frame 3.
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      Note("tick");
      co_await Wait::NextFrame();
    }
  }
  // Has no end of its own, so it runs until something stops it.
  Routine Loop() {
    while (true) {
      Note("loop");
      co_await Wait::NextFrame();
    }
  }
  Routine StopsItself() {
    Note("before");
    // Stopping does not cut the body off here: it runs on to the next co_await and is not resumed
    // from there. The name matches only because the test passes the same one to StartRoutine.
    StopRoutine(RoutineName("StopsItself"));
    co_await Wait::NextFrame();
    Note("never");
  }
  Routine Parent() {
    Note("parent");
    co_await Wait::NextFrame();
    // Child runs up to its first wait inside this call and stops Parent on the way. Parent still
    // notes its next line, then ends at the co_await below.
    StartRoutine(Child(), RoutineName("Child"));
    Note("parent after child start");
    co_await Wait::NextFrame();
    Note("parent never");
  }
  Routine Child() {
    Note("child");
    StopRoutine(RoutineName("Parent"));
    co_await Wait::NextFrame();
    Note("child again");
  }
  void Later() { Note("later"); }
};

void Sequencer::Describe(TypeBuilder<Sequencer>& type) {
  // Registration lets StartRoutine and Invoke find these by name. The other routines are started
  // from a Routine object, with a name given at the start where one is needed.
  type.WAYSTRIKE_ROUTINE(Loop)
      .WAYSTRIKE_ROUTINE(WaitScaled)
      .WAYSTRIKE_OPERATION(Later);
}
WAYSTRIKE_REGISTER(Sequencer)

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  // Built from world, so it must stay declared after it.
  Sequencer& sequencer = world.CreateObject("S").AddComponent<Sequencer>();

  void Frames(int count) { StepFrames(world, count, kFrame); }
  using Steps = std::vector<std::string>;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndResumesOnTheFrameTheTimeIsReached) {
  sequencer.StartRoutine(sequencer.WaitScaled(1.0f));
  EXPECT_EQ(sequencer.steps, Steps{"begin@0"});
  // 59 frames make about 0.983 s, just short of the wait; the 60th reaches the full second.
  Frames(59);
  EXPECT_EQ(sequencer.steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(sequencer.steps, (Steps{"begin@0", "end@60"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroExceptAZeroWait) {
  world.GetTime().SetTimeScale(0);
  sequencer.StartRoutine(sequencer.WaitScaled(0.1f));
  sequencer.StartRoutine(sequencer.WaitScaled(5e-7f));  // within the tolerance, yet time stands still
  sequencer.StartRoutine(sequencer.WaitScaled(0.0f));
  sequencer.StartRoutine(sequencer.WaitReal(0.1f));
  Frames(1);
  // Four begins, then the zero wait alone ends on the first frame, even though scaled time stands
  // still.
  EXPECT_EQ(sequencer.steps, (Steps{"begin@0", "begin@0", "begin@0", "begin@0", "end@1"}));
  Frames(299);
  EXPECT_EQ(sequencer.steps.size(), 6u) << "only the real-time wait may finish while paused";
  // Real time goes on while paused: 0.1 s at 1/60 s a frame is 6 frames.
  EXPECT_EQ(sequencer.steps.back(), "end@6");
}

TEST_F(RoutineTest, LoweringTheTimeScaleMidWaitStretchesTheRest) {
  sequencer.StartRoutine(sequencer.WaitScaled(1.0f));
  Frames(30);
  world.GetTime().SetTimeScale(0.5f);
  // The first 30 frames used up 0.5 s. At half scale each frame adds 1/120 s, so the remaining 0.5
  // s takes 60 more and the wait ends on frame 90.
  Frames(59);
  EXPECT_EQ(sequencer.steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(sequencer.steps.back(), "end@90");
}

TEST_F(RoutineTest, NextFrameWaitsOneFrame) {
  sequencer.StartRoutine(sequencer.Frames());
  Frames(5);
  EXPECT_EQ(sequencer.steps, (Steps{"tick@0", "tick@1", "tick@2"}));
  EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceOfThatNameOnly) {
  sequencer.StartRoutine(RoutineName("Loop"));
  sequencer.StartRoutine(RoutineName("Loop"));
  // A 10 s wait cannot end within the two frames stepped below, so it is the one routine still
  // counted after the loops are stopped.
  sequencer.StartRoutine(RoutineName("WaitScaled"), Argument::Float(10));
  EXPECT_EQ(world.GetScheduler().RunningCount(), 3u);
  sequencer.StopRoutine(RoutineName("Loop"));
  Frames(2);
  EXPECT_EQ(sequencer.steps, (Steps{"loop@0", "loop@0", "begin@0"}));
  EXPECT_EQ(world.GetScheduler().RunningCount(), 1u);
}

TEST_F(RoutineTest, StoppingFromInsideItselfOrFromARoutineItStartedIsSafe) {
  sequencer.StartRoutine(sequencer.StopsItself(), RoutineName("StopsItself"));
  sequencer.StartRoutine(sequencer.Parent(), RoutineName("Parent"));
  Frames(3);
  // Child's note comes before Parent's second one because Child starts inside Parent's step on
  // frame 1. "child again@2" shows that ending Parent leaves the routine it started running.
  EXPECT_EQ(sequencer.steps,
            (Steps{"before@0", "parent@0", "child@1", "parent after child start@1", "child again@2"}));
  EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsSwitchedOffOrDestroyed) {
  sequencer.StartRoutine(RoutineName("Loop"));
  Frames(1);
  sequencer.GetObject().SetActive(false);
  // Checked without a step in between: switching off must end the routines at once. After Destroy,
  // further down, a frame is allowed to pass first.
  EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
  sequencer.GetObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(sequencer.steps, (Steps{"loop@0", "loop@1"})) << "switching back on does not restart routines";
  sequencer.StartRoutine(RoutineName("Loop"));
  world.Destroy(sequencer.GetObject());
  Frames(1);
  EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnASwitchedOffObjectOrAnUnknownNameIsRefusedWithALog) {
  LogCapture log;
  sequencer.StartRoutine(RoutineName("NoSuchRoutine"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"NoSuchRoutine\" is not registered on Sequencer"));
  // WaitScaled takes a float, so the name is found but the text argument is refused.
  sequencer.StartRoutine(RoutineName("WaitScaled"), Argument::Text("soon"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "a text argument cannot be taken as float"));
  sequencer.GetObject().SetActive(false);
  sequencer.StartRoutine(RoutineName("Loop"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is switched off"));
  // A routine runs to its first wait on starting, so a start that got through would have left a
  // "begin@0" or "loop@0" here.
  EXPECT_TRUE(sequencer.steps.empty());
}

TEST_F(RoutineTest, DelayedCallsFireAfterScaledTimeUnlessTheObjectWasDestroyed) {
  sequencer.Invoke(MessageName("Later"), 0.5f);
  Frames(29);
  EXPECT_TRUE(sequencer.steps.empty());
  Frames(1);
  EXPECT_EQ(sequencer.steps, Steps{"later@30"});

  Sequencer& doomed = world.CreateObject("Doomed").AddComponent<Sequencer>();
  // Due on the sixth frame; stepping ten goes past that moment with the receiver already
  // destroyed.
  doomed.Invoke(MessageName("Later"), 0.1f);
  world.Destroy(doomed.GetObject());
  Frames(10);

  LogCapture log;
  sequencer.Invoke(MessageName("Sooner"), 0.1f);
  // No frame is stepped after Invoke, so the unknown name has to be reported by the call itself
  // and not when the delay runs out.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Sooner\""));
}

// Frame times are floats summed in double: three frames of 0.1 s come to a little less than the
// float 0.3 that a designer writes, and a wait of that many frames must still end on the last.
struct ShortSum {
  const char* name;
  float frame;
  float wait;
  void (*start)(Sequencer&, float wait);
  const char* end;  // the step that ends the wait, at the frame it must run
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ShortSum& sum, std::ostream* out) { *out << sum.name; }

class WaitToleranceTest : public ::testing::TestWithParam<ShortSum> {};

TEST_P(WaitToleranceTest, AWaitOfWholeFramesWhoseSumFallsShortEndsOnItsLastFrame) {
  World world;
  Sequencer& sequencer = world.CreateObject("S").AddComponent<Sequencer>();
  GetParam().start(sequencer, GetParam().wait);
  // Rounds because a float quotient slightly under a whole number would lose a frame if it were
  // cut off.
  const int frames = static_cast<int>(std::lround(GetParam().wait / GetParam().frame));
  for (int i = 0; i < frames; ++i) world.Step(GetParam().frame);
  ASSERT_FALSE(sequencer.steps.empty());
  // The frame number catches an early end as well as a late one: "end@2" fails just as a wait
  // still on "begin@0" does.
  EXPECT_EQ(sequencer.steps.back(), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, WaitToleranceTest,
    ::testing::Values(
        ShortSum{"ScaledThreeTenths", 0.1f, 0.3f,
                 [](Sequencer& s, float wait) { s.StartRoutine(s.WaitScaled(wait)); }, "end@3"},
        ShortSum{"ScaledFifteenFiftieths", 0.02f, 0.3f,
                 [](Sequencer& s, float wait) { s.StartRoutine(s.WaitScaled(wait)); }, "end@15"},
        ShortSum{"RealThreeTenths", 0.1f, 0.3f, [](Sequencer& s, float wait) { s.StartRoutine(s.WaitReal(wait)); },
                 "end@3"},
        ShortSum{"DelayedCallThreeTenths", 0.1f, 0.3f,
                 [](Sequencer& s, float wait) { s.Invoke(MessageName("Later"), wait); }, "later@3"}),
    CaseName());

// Unlike a routine, a pending call outlives its object being switched off; 0.1 s is again 6
// frames.
TEST_F(RoutineTest, DelayedCallsStillFireOnASwitchedOffObject) {
  sequencer.Invoke(MessageName("Later"), 0.1f);
  sequencer.GetObject().SetActive(false);
  Frames(6);
  EXPECT_EQ(sequencer.steps, Steps{"later@6"});
}


/// Counts its own destruction: a local of a routine.
class DestructionCounter {
 public:
  explicit DestructionCounter(int& count) : count_(count) {}
  ~DestructionCounter() { ++count_; }
  // A copy would add its own destruction to the count, and the test relies on exactly one.
  DestructionCounter(const DestructionCounter&) = delete;
  DestructionCounter& operator=(const DestructionCounter&) = delete;

 private:
  int& count_;
};

constexpr RoutineName kHold("Hold");

class RoutineHolder : public Component {
  WAYSTRIKE_COMPONENT(RoutineHolder, Component);

 public:
  // The pointers lead to the fixture's variables, which can still be read once the routine is
  // gone. 100 s is far longer than the two frames stepped, so resumed could turn true only if
  // stopping let the body run on.
  Routine Hold(int* destroyed, bool* resumed) {
    const DestructionCounter local(*destroyed);
    co_await Wait::ScaledSeconds(100);
    *resumed = true;
  }
};

// Hold is started from its Routine object, so it needs no entry here.
void RoutineHolder::Describe(TypeBuilder<RoutineHolder>&) {}
WAYSTRIKE_REGISTER(RoutineHolder)

/// A routine holder under a parent, in a world that a way of stopping may end.
struct HeldRoutine {
  // Held by pointer so that a way of stopping can end the world early. It comes first because the
  // two references below are made from it, and they must not be used after it is reset.
  std::unique_ptr<World> world = std::make_unique<World>();
  Object& parent = world->CreateObject("Parent");
  RoutineHolder& holder = world->CreateObject("Holder", &parent).AddComponent<RoutineHolder>();
  RoutineId id;
};

struct StopWay {
  const char* name;
  void (*stop)(HeldRoutine& held);
};

void PrintTo(const StopWay& way, std::ostream* out) { *out << way.name; }

class RoutineStopTest : public ::testing::TestWithParam<StopWay> {
 protected:
  HeldRoutine held;
  int destroyed = 0;
  bool resumed = false;
};

TEST_P(RoutineStopTest, EndingASuspendedRoutineRunsTheDestructorsOfItsLocals) {
  held.id = held.holder.StartRoutine(held.holder.Hold(&destroyed, &resumed), kHold);
  held.world->Step(kFrame);
  ASSERT_TRUE(held.world->GetScheduler().IsRunning(held.id));
  // Shows that the local is still alive while the routine waits, so the later count of 1 comes
  // from stopping it.
  ASSERT_EQ(destroyed, 0);

  GetParam().stop(held);
  // The way that ends the world leaves this pointer empty, with nothing left to step or count.
  if (held.world) {
    held.world->Step(kFrame);
    EXPECT_EQ(held.world->GetScheduler().RunningCount(), 0u);
  }
  // 0 would mean the suspended routine's locals were left behind, 2 that they were destroyed
  // twice.
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineStopTest,
    ::testing::Values(StopWay{"ByName", [](HeldRoutine& held) { held.holder.StopRoutine(kHold); }},
                      StopWay{"ById", [](HeldRoutine& held) { held.holder.StopRoutine(held.id); }},
                      StopWay{"AllOfItsComponent", [](HeldRoutine& held) { held.holder.StopAllRoutines(); }},
                      StopWay{"BySwitchingItsObjectOff",
                              [](HeldRoutine& held) { held.holder.GetObject().SetActive(false); }},
                      StopWay{"BySwitchingAParentOff", [](HeldRoutine& held) { held.parent.SetActive(false); }},
                      StopWay{"ByDestroyingItsObject",
                              [](HeldRoutine& held) { held.world->Destroy(held.holder.GetObject()); }},
                      StopWay{"ByLoadingAnotherScene",
                              [](HeldRoutine& held) {
                                // The next scene builds nothing, so any routine still counted
                                // afterwards would come from the old one.
                                held.world->RegisterScene("Next", [](World&) {});
                                held.world->LoadSceneNow("Next");
                              }},
                      StopWay{"ByTheWorldEnding", [](HeldRoutine& held) { held.world.reset(); }}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
