// Buttons: authored and run-time click actions, clearing, and the focused button's submit.
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Follows button clicks by letting actions append a word to one shared list, so that both their
// order and their number can be compared. Authored actions are stored in the button's onClick and
// reach ClickProbe by the name of a registered operation, while run-time actions are plain
// closures. The list is static and outlives each test, so the fixture's constructor has to clear
// it first. The last test reaches the same button through focus and the Submit input, which take
// effect as the world steps.
std::vector<std::string>& Clicks() {
  static std::vector<std::string> clicks;
  return clicks;
}

/// The target of authored click actions.
class ClickProbe : public Component {
  WAYSTRIKE_COMPONENT(ClickProbe, Component);

  void Note(std::string_view what) { Clicks().emplace_back(what); }
};

// Registering Note as an operation is what lets an Action call it by name.
void ClickProbe::Describe(TypeBuilder<ClickProbe>& type) { type.WAYSTRIKE_OPERATION(Note); }
WAYSTRIKE_REGISTER(ClickProbe)

class ButtonTest : public ::testing::Test {
 protected:
  // Gives the button one authored action, so a click that goes through adds "authored" before
  // anything added at run time.
  ButtonTest() {
    Clicks().clear();
    probe.AddComponent<ClickProbe>();
    Action authored;
    authored.target = &probe;
    // Must match the operation registered in Describe, because the target is found by this text.
    authored.call = "Note";
    authored.argument.kind = ArgumentKind::Text;
    authored.argument.text = "authored";
    button.onClick.push_back(authored);
  }

  std::function<void()> Noting(std::string what) {
    // The text is captured by value, since the parameter is gone by the time a click runs the
    // closure.
    return [what] { Clicks().push_back(what); };
  }

  World world;
  // The world makes these objects, so it must be declared, and therefore constructed, before the
  // references to them.
  Object& probe = world.CreateObject("Probe");
  Button& button = world.CreateObject("ButtonHide").AddComponent<Button>();
};

TEST_F(ButtonTest, ClickRunsAuthoredThenRunTimeActionsInOrder) {
  button.AddRunTimeClick(Noting("first"));
  button.AddRunTimeClick(Noting("second"));
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"authored", "first", "second"}));
}

TEST_F(ButtonTest, ClearingRemovesOnlyRunTimeActions) {
  button.AddRunTimeClick(Noting("run time"));
  button.ClearRunTimeClicks();
  button.Click();
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"authored"}));
  EXPECT_EQ(button.onClick.size(), 1u);
}

TEST_F(ButtonTest, ActionThatRewiresTheButtonTakesEffectFromTheNextClick) {
  // What the cover toggle does: each click clears the actions and adds the opposite one.
  std::function<void()> stopHiding;
  // stopHiding is still unassigned here, so it is captured by reference and read only when a click
  // runs this closure.
  std::function<void()> startHiding = [this, &stopHiding] {
    Clicks().push_back("start hiding");
    // The running action removes itself from the list, and the one added next must wait for the
    // following click.
    button.ClearRunTimeClicks();
    button.AddRunTimeClick(stopHiding);
  };
  stopHiding = [this, &startHiding] {
    Clicks().push_back("stop hiding");
    button.ClearRunTimeClicks();
    button.AddRunTimeClick(startHiding);
  };
  button.AddRunTimeClick(startHiding);
  button.Click();
  button.Click();
  button.Click();
  // Three clicks give three pairs. If an added action ran within the same click, "stop hiding"
  // would directly follow "start hiding".
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"authored", "start hiding", "authored", "stop hiding", "authored",
                                                "start hiding"}));
  EXPECT_EQ(button.RunTimeClickCount(), 1u);
}

TEST_F(ButtonTest, ButtonThatCannotBePressedIgnoresClicks) {
  button.AddRunTimeClick(Noting("run time"));
  button.interactable = false;
  // Each obstacle is lifted before the next is set, so every refusal has a single cause.
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  button.SetEnabled(true);
  button.GetObject().SetActive(false);
  EXPECT_FALSE(button.Click());
  // The authored action is held back too, not just the run-time one.
  EXPECT_TRUE(Clicks().empty());
}

TEST_F(ButtonTest, EventSystemHoldsTheFocusAndSubmitPressesTheFocusedButton) {
  EXPECT_EQ(EventSystem::Current(world), nullptr);
  EventSystem& events = world.CreateObject("EventSystem").AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(world), &events);

  events.SetFocused(&button.GetObject());
  EXPECT_EQ(events.Focused(), &button.GetObject());
  world.Step(1.0f / 60);
  EXPECT_TRUE(Clicks().empty()) << "focus alone clicks nothing";
  world.GetInput().PressButton("Submit");
  // One frame sees the button pressed and the next sees it released; together they must count as a
  // single click.
  world.Step(1.0f / 60);
  world.GetInput().ReleaseButton("Submit");
  world.Step(1.0f / 60);
  EXPECT_EQ(Clicks(), (std::vector<std::string>{"authored"}));

  world.Destroy(button.GetObject());
  world.Step(1.0f / 60);
  EXPECT_EQ(events.Focused(), nullptr) << "focus on a destroyed element reads as none";
  events.GetObject().SetActive(false);
  EXPECT_EQ(EventSystem::Current(world), nullptr);
}

}  // namespace
}  // namespace Waystrike::Testing
