// Named-message delivery, argument conversion and designer-bound actions.
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/HookJournal.hpp"

namespace Waystrike::Testing {
namespace {

// Sends messages by name to objects whose components record what reaches them, then checks the
// returned receiver count, the components' own fields, the journal and the captured error log. The
// journal is shared by the whole test program, so the fixture empties it before each test, and
// tests empty it again between their own checks. Actions wrap a target, a call name and an
// argument, and their failures are looked up in the same log as those of direct sends.
class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  World world;
  LogCapture log;
};

TEST_F(MessageTest, ReachesEveryComponentThatRegisteredTheNameInComponentOrder) {
  Object& target = world.CreateObject("Target");
  auto& first = target.AddComponent<HookRecorder>();
  auto& counter = target.AddComponent<PingCounter>();
  auto& second = target.AddComponent<HookRecorder>();
  first.SetEnabled(false);  // disabled components still take messages
  EXPECT_EQ(SendMessage(target, MessageName("Ping")), 3);
  EXPECT_EQ(first.received, 1);
  EXPECT_EQ(counter.received, 1);
  EXPECT_EQ(second.received, 1);
}

TEST_F(MessageTest, UpwardSendClimbsTheHierarchyAndSkipsSwitchedOffObjects) {
  Object& top = world.CreateObject("Top");
  Object& middle = world.CreateObject("Middle", &top);
  Object& bottom = world.CreateObject("Bottom", &middle);
  top.AddComponent<PingCounter>();
  middle.AddComponent<PingCounter>();
  bottom.AddComponent<PingCounter>();
  EXPECT_EQ(SendMessageUpwards(bottom, MessageName("Ping")), 3);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Bottom PingCounter", "Middle PingCounter", "Top PingCounter"}));
  middle.SetActive(false);
  EXPECT_EQ(SendMessage(bottom, MessageName("Ping")), 0) << "an object under a switched-off parent is off";
  // Switching off Middle also turns off Bottom below it, yet the climb passes through both and
  // still reaches Top, so one of the three counters answers.
  EXPECT_EQ(SendMessageUpwards(bottom, MessageName("Ping")), 1) << "only the top is still on";
}

TEST_F(MessageTest, ReceiverRequiredLogsWhenNobodyTakesIt) {
  Object& target = world.CreateObject("Controller");
  EXPECT_EQ(SendMessage(target, MessageName("Ping")), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "optional messages are silently ignored";
  // With this delivery mode an unanswered name becomes an error; the sends above use the default
  // and stay quiet.
  SendMessage(target, MessageName("MoveToWaypoint"), Argument{}, Delivery::ReceiverRequired);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "message \"MoveToWaypoint\" to \"Controller\" has no receiver"));
}

TEST_F(MessageTest, DecimalsReachWholeNumberOperationsRoundedHalfAwayFromZero) {
  Object& target = world.CreateObject("Target");
  target.AddComponent<HookRecorder>();
  // The halves tell rounding rules apart: truncation would turn 2.5 into 2 and -0.5 into 0, and so
  // would rounding half to even.
  const std::vector<std::pair<float, std::string>> cases = {
      {2.5f, "int 3"}, {-2.5f, "int -3"}, {1.49f, "int 1"}, {-0.5f, "int -1"}, {0.4f, "int 0"}, {7.0f, "int 7"}};
  for (const auto& [value, expected] : cases) {
    Journal().clear();
    SendMessage(target, MessageName("TakeInt"), Argument::Float(value));
    EXPECT_EQ(Journal(), std::vector<std::string>{"Target " + expected}) << value;
  }
  // The last case left "int 7" behind, which would spoil the check for an empty journal below.
  Journal().clear();
  // 3e9 lies beyond the 2147483647 a 32-bit int can hold. NaN compares false with every bound, so
  // a plain "too small or too large" test would let it through. Each refusal logs one error, hence
  // the count of 3.
  for (float outOfRange : {3e9f, -3e9f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(SendMessage(target, MessageName("TakeInt"), Argument::Float(outOfRange)), 0) << outOfRange;
  }
  EXPECT_TRUE(Journal().empty()) << "a decimal that no whole number holds is refused, not wrapped";
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  SendMessage(target, MessageName("TakeFloat"), Argument::Int(4));
  EXPECT_EQ(target.GetComponent<HookRecorder>()->lastFloat, 4.0f);
}

TEST_F(MessageTest, AReceiverThatCannotTakeTheArgumentIsSkippedWithAnErrorAndOthersStillGetIt) {
  Object& target = world.CreateObject("Target");
  target.AddComponent<HookRecorder>();
  Journal().clear();
  EXPECT_EQ(SendMessage(target, MessageName("TakeInt"), Argument::Text("three")), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "message \"TakeInt\" skipped HookRecorder on \"Target\""));
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(SendMessage(target, MessageName("Ping"), Argument::Text("ignored")), 1) << "a parameterless receiver ignores arguments";
}

/// Answers "Grow" by adding actions to a list, as a click handler that rewires its button might.
class ListGrower : public Component {
  WAYSTRIKE_COMPONENT(ListGrower, Component);

 public:
  // Null means the component only records. The test gives a list to the first grower alone, so the
  // list grows while the second still waits for its message.
  std::vector<Action>* list = nullptr;
  std::vector<std::string> heard;
  void Grow(std::string_view text) {
    heard.emplace_back(text);
    // Growing past the capacity moves the vector to new storage and destroys the old actions, so a
    // reference into the list held across this call would dangle.
    if (list != nullptr) list->resize(list->size() + 64);
  }
};
void ListGrower::Describe(TypeBuilder<ListGrower>& type) { type.WAYSTRIKE_OPERATION(Grow); }
WAYSTRIKE_REGISTER(ListGrower)

TEST_F(MessageTest, AnActionListThatGrowsWhileItRunsStillDeliversItsArgument) {
  Object& target = world.CreateObject("Target");
  auto& first = target.AddComponent<ListGrower>();
  auto& second = target.AddComponent<ListGrower>();
  std::vector<Action> actions(1);
  actions[0].target = &target;
  actions[0].call = "Grow";
  actions[0].argument.kind = ArgumentKind::Text;
  actions[0].argument.text = "a text long enough to live on the heap, not inside the string";
  first.list = &actions;
  InvokeAll(actions);
  // The first component hears the text before it grows the list, so only the second shows whether
  // the argument outlived the growth.
  ASSERT_EQ(second.heard.size(), 1u);
  EXPECT_EQ(second.heard[0], "a text long enough to live on the heap, not inside the string");
}

TEST_F(MessageTest, ActionsSendTheirCallToTheTargetAndReportMissingOnes) {
  Object& target = world.CreateObject("Door");
  auto& recorder = target.AddComponent<HookRecorder>();
  Action action;
  action.target = &target;
  action.call = "TakeInt";
  action.argument.kind = ArgumentKind::Int;
  action.argument.intValue = 5;
  Action ping{Ref<Object>(&target), "Ping", {}};
  Journal().clear();
  InvokeAll({action, ping});
  EXPECT_EQ(Journal(), std::vector<std::string>{"Door int 5"});
  // A ping raises this counter without writing to the journal, while TakeInt does the reverse, so
  // the two checks together prove that both actions ran once.
  EXPECT_EQ(recorder.received, 1);
  Action missing{Ref<Object>(&target), "Open", {}};
  missing.Invoke();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Open\" to \"Door\" has no receiver"));
  world.Destroy(target);
  // The action is still held after its target is destroyed and the frame has passed; invoking it
  // then logs an error instead of reaching the old object.
  world.Step(1.0f / 60);
  action.Invoke();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "action \"TakeInt\" has no target"));
}

}  // namespace
}  // namespace Waystrike::Testing
