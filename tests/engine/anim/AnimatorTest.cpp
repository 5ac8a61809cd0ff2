// State-machine animators: states played by name, events that fire once as playback passes
// them (again on each loop), arguments, scaled and real time, and bad names and states.
#include "engine/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/Frames.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Steps a world in fixed frames and checks which operations an Animator calls on its object, and
// when. An event goes from a state's list through the animator to the AttackProbe beside it, which
// writes the call down as text for the tests to compare. Play selects a state, but its events fire
// only as the world is stepped. The last two tests run the type's rules instead, without playing
// anything. A frame of 1/8 s is exact in binary, so four frames make exactly 0.5 and times can be
// compared for equality.
constexpr float kFrame = 0.125f;

/// Stands for an enemy: the operations its animation events call.
class AttackProbe : public Component {
  WAYSTRIKE_COMPONENT(AttackProbe, Component);

  std::vector<std::string> calls;
  std::string playOnStrike;  // a state the strike plays, as a death or recoil would

  void ExecuteAttack() {
    calls.push_back("ExecuteAttack at " + std::to_string(Elapsed()));
    // The call is already recorded when the state changes, so the strike still shows in the list.
    // The object must carry an Animator whenever playOnStrike is set, as the pointer is used
    // unchecked.
    if (!playOnStrike.empty()) GetObject().GetComponent<Animator>()->Play(playOnStrike);
  }
  void Step() { calls.push_back("Step at " + std::to_string(Elapsed())); }
  void TakeInt(int value) { calls.push_back("int " + std::to_string(value)); }
  void TakeFloat(float value) { calls.push_back("float " + std::to_string(value)); }
  void TakeBool(bool value) { calls.push_back(value ? "bool true" : "bool false"); }
  void TakeText(std::string_view value) { calls.push_back("text " + std::string(value)); }

 private:
  // Real time is counted from the world's start, not from the start of the state, and it runs on
  // while the time scale is 0.
  double Elapsed() const { return GetWorld().GetTime().RealTimeSinceStart(); }
};

void AttackProbe::Describe(TypeBuilder<AttackProbe>& type) {
  // These are the names an event can call on the probe. "Roar" is not among them, which the tests
  // of calls without a receiver depend on.
  type.WAYSTRIKE_OPERATION(ExecuteAttack)
      .WAYSTRIKE_OPERATION(Step)
      .WAYSTRIKE_OPERATION(TakeInt)
      .WAYSTRIKE_OPERATION(TakeFloat)
      .WAYSTRIKE_OPERATION(TakeBool)
      .WAYSTRIKE_OPERATION(TakeText);
}
WAYSTRIKE_REGISTER(AttackProbe)

using Calls = std::vector<std::string>;

/// What the level checker reports of an animator, each "field: problem".
Calls CheckerProblems(const Animator& animator) {
  RuleReport report;
  // The rules share one report, so the problems come out in the order they were added, and the
  // tests compare that order as well.
  for (const auto& rule : TypeOf<Animator>().rules) rule(animator, report);
  Calls problems;
  for (const auto& problem : report.Problems()) problems.push_back(problem.field + ": " + problem.message);
  return problems;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    world.SetTraceSink(&trace);
    // Event times are seconds from the state's start, not fractions of it: Walk's 0.25 falls
    // halfway through its 0.5 s loop. Tests reach Attack as states[0] and count on the first state
    // they append having index 4.
    animator.states = {
        {"Attack", 1, false, {{0.5f, "ExecuteAttack", ""}}},
        {"Walk", 0.5f, true, {{0.25f, "Step", ""}}},
        {"Edges", 1, false, {{0, "Step", ""}, {1, "ExecuteAttack", ""}}},
        {"Dead", 0, false, {}},
    };
  }
  void Frames(int count) { StepFrames(world, count, kFrame); }

  // The order of these members matters: the references need the world built first, and the world,
  // declared after the trace, is destroyed before the sink it writes to.
  TraceRecorder trace;
  World world;
  Object& enemy = world.CreateObject("Enemy");
  AttackProbe& probe = enemy.AddComponent<AttackProbe>();
  Animator& animator = enemy.AddComponent<Animator>();
};

TEST_F(AnimatorTest, EventFiresOnceAsPlaybackPassesIt) {
  ASSERT_TRUE(animator.Play("Attack"));
  Frames(3);
  EXPECT_TRUE(probe.calls.empty());
  Frames(1);  // 0.5 s into the state
  EXPECT_EQ(probe.calls, (Calls{"ExecuteAttack at 0.500000"}));
  // Twenty more frames reach 3 s, well past the state's length of 1.
  Frames(20);
  EXPECT_EQ(probe.calls.size(), 1u) << "the state holds at its end without firing again";
  EXPECT_EQ(animator.CurrentState(), "Attack");
  EXPECT_EQ(animator.NormalizedTime(), 1);
  auto played = trace.Named("state played");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Text("object"), "Enemy");
  EXPECT_EQ(played[0].Text("state"), "Attack");
}

TEST_F(AnimatorTest, PlayingAgainStartsFromTheBeginning) {
  animator.Play("Attack");
  // Six frames reach 0.75 s, past the first strike; the restart there puts the second at 0.75 +
  // 0.5 = 1.25.
  Frames(6);
  animator.Play("Attack");
  EXPECT_EQ(animator.NormalizedTime(), 0);
  Frames(4);
  EXPECT_EQ(probe.calls, (Calls{"ExecuteAttack at 0.500000", "ExecuteAttack at 1.250000"}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEachLoop) {
  animator.Play("Walk");
  Frames(16);  // two seconds: four loops
  EXPECT_EQ(probe.calls, (Calls{"Step at 0.250000", "Step at 0.750000", "Step at 1.250000", "Step at 1.750000"}));
  // The normalized time of a looping state counts whole rounds, 2 s / 0.5 s = 4, and does not wrap
  // back to 0.
  EXPECT_EQ(animator.NormalizedTime(), 4);
}

TEST_F(AnimatorTest, LongFrameFiresEveryEventItPasses) {
  animator.Play("Walk");
  // One step of 1.1 s passes the events at 0.25 and 0.75 but not the third at 1.25.
  world.Step(1.1f);
  EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(AnimatorTest, EventsAtTheStartAndTheEndFire) {
  animator.Play("Edges");
  Frames(1);
  // An event at time 0 waits for the first frame after Play, so it is recorded at 0.125, and later
  // frames do not repeat it.
  EXPECT_EQ(probe.calls, (Calls{"Step at 0.125000"}));
  Frames(7);
  EXPECT_EQ(probe.calls, (Calls{"Step at 0.125000", "ExecuteAttack at 1.000000"}));
}

TEST_F(AnimatorTest, EventThatPlaysAnotherStateEndsTheFirstOnesEvents) {
  // This event shares the strike's time and is listed after it. One frame passes both, yet once
  // the strike has played Dead, the rest of Attack's events must be dropped.
  animator.states[0].events.push_back({0.5f, "Step", ""});
  probe.playOnStrike = "Dead";
  animator.Play("Attack");
  Frames(8);
  EXPECT_EQ(probe.calls, (Calls{"ExecuteAttack at 0.500000"}));
  EXPECT_EQ(animator.CurrentState(), "Dead");
}

TEST_F(AnimatorTest, EventArgumentsReachTheOperation) {
  // Arguments are kept as text and converted to the operation's parameter type; "2.5" for an int
  // is rounded to 3, not cut to 2. Events at the same time fire in the order listed.
  animator.states.push_back({"Talk",
                             1,
                             false,
                             {{0, "TakeInt", "-3"},
                              {0, "TakeFloat", "2.5"},
                              {0, "TakeBool", "true"},
                              {0, "TakeText", "Spawn"},
                              {0, "TakeInt", "2.5"}}});
  animator.Play("Talk");
  Frames(1);
  EXPECT_EQ(probe.calls, (Calls{"int -3", "float 2.500000", "bool true", "text Spawn", "int 3"}));
}

TEST_F(AnimatorTest, AdvancesWithScaledTimeUnlessSetToRealTime) {
  animator.Play("Attack");
  world.GetTime().SetTimeScale(0);
  Frames(8);
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_EQ(animator.NormalizedTime(), 0);
  // The eight frames spent at time scale 0 are not caught up: the strike still needs four
  // real-time frames, 0.5 s, from here.
  animator.useRealTime = true;
  Frames(4);
  EXPECT_EQ(probe.calls.size(), 1u);
}

TEST_F(AnimatorTest, DefaultStatePlaysWhenTheObjectIsSwitchedOn) {
  animator.defaultState = "Walk";
  enemy.SetActive(false);
  enemy.SetActive(true);
  EXPECT_EQ(animator.CurrentState(), "Walk");
}

TEST_F(AnimatorTest, UnknownOrBrokenStatesAreLoggedAndChangeNothing) {
  animator.Play("Walk");
  Frames(1);
  // Both states are appended while Walk is playing, and the failed calls must leave it where it
  // was: one frame of 0.125 s in a 0.5 s state is 0.25.
  animator.states.push_back({"Spawn", NAN, false, {}});
  animator.states.push_back({"Rise", 1, false, {{1.5f, "Step", ""}}});
  LogCapture log;
  EXPECT_FALSE(animator.Play("Atack"));
  EXPECT_FALSE(animator.Play("Spawn"));
  EXPECT_FALSE(animator.Play("Rise"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on \"Enemy\": no state named \"Atack\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on \"Enemy\": state \"Spawn\" cannot be played: length nan must "
                                            "be a finite number of at least 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "state \"Rise\" cannot be played: event 0 (\"Step\"): time 1.5 lies "
                                            "outside 0..1"));
  EXPECT_EQ(animator.CurrentState(), "Walk");
  EXPECT_EQ(animator.NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, EventThatReachesNoOneIsLogged) {
  animator.states.push_back({"Roar", 1, false, {{0, "Roar", ""}}});
  animator.Play("Roar");
  // The capture begins after Play, so the error it finds comes from the frame in which the event
  // fires.
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "message \"Roar\" to \"Enemy\" has no receiver"));
}

TEST_F(AnimatorTest, CheckerReportsBrokenStates) {
  // The fixture's four states take indices 0 to 3, so these two are reported as 4 and 5. For the
  // repeated name it is the later state that is reported.
  animator.states.push_back({"Walk", 1, false, {}});
  animator.states.push_back({"Fall", 1, true, {{2, "Step", ""}}});
  animator.defaultState = "Idle";
  EXPECT_EQ(CheckerProblems(animator), (Calls{"states: state 4: a state named \"Walk\" comes earlier",
                             "states: state 5 (\"Fall\"): event 0 (\"Step\"): time 2 lies outside 0..1",
                             "defaultState: no state named \"Idle\""}));
}

TEST_F(AnimatorTest, CheckerReportsEventCallsThatTheObjectCannotTake) {
  // The first four events are each wrong in a different way and the last three are valid, so the
  // report must stop at index 3. An empty argument counts as none, even for an operation that
  // takes text.
  animator.states = {{"Act", 1, false,
                      {{0, "Roar", ""}, {0, "TakeInt", "three"}, {0, "Step", "1"}, {0, "TakeText", ""},
                       {0, "TakeInt", "2"}, {0, "TakeFloat", "2"}, {0, "TakeBool", "true"}}}};
  EXPECT_EQ(CheckerProblems(animator), (Calls{"states/0/events/0/call: no component of the object receives \"Roar\"",
                             "states/0/events/1/call: \"TakeInt\" takes a int argument, found \"three\"",
                             "states/0/events/2/call: \"Step\" takes no argument, found \"1\"",
                             "states/0/events/3/call: \"TakeText\" takes a text argument, found none"}));
}

}  // namespace
}  // namespace Waystrike::Testing
