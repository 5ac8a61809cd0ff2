// Game controllers read as numbered players: the first connected is pad0, the next pad1, and
// an unplugged pad lets go of everything it held. Uses SDL's virtual controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/desktop/DesktopInput.hpp"
#include "engine/desktop/PadLabels.hpp"
#include "engine/scene/Input.hpp"

namespace Waystrike::Engine {
namespace {

// Each test owns its SDL controller subsystem, an `Input` to read from and a `DesktopInput` fed
// with SDL's events. A change made to a virtual pad shows in `input` only after `Pump`.
class DesktopGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStandardErrorEnabled(false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      GTEST_SKIP() << "no game controller support: " << SDL_GetError();
  }
  // Index 0 is detached over and over because the remaining pads move down after each removal. The
  // `Pump` hands over the removal events while the subsystem still runs.
  void TearDown() override {
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    Pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Log::SetStandardErrorEnabled(true);
  }

  /// A virtual pad with every standard button and axis; returns its joystick.
  SDL_Joystick* Plug() {
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version does not match its own.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    // SDL finds a joystick by instance id only once it is open, and nothing here opens it. The
    // pointer therefore depends on `Feed` having handled the pad's arrival first.
    Pump();
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  /// Hands every waiting controller event to the front end, then starts a frame.
  void Pump() {
    // Polls the virtual pads, so that states set since the last call become queued events.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) desktop.Feed(event);
    input.BeginFrame(0.1f);
  }

  // Declared before `desktop`, which is built from it and must be destroyed first.
  Input input;
  DesktopInput desktop{input, false};
};

TEST_F(DesktopGamepadTest, PadsReadAsPlayersInTheOrderTheyArrive) {
  SDL_Joystick* first = Plug();
  SDL_Joystick* second = Plug();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // SDL's Y axis grows downward, so its minimum, -32768, has to come out as +1 on "Vertical".
  SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);  // pushed up
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_Y, SDL_PRESSED);
  Pump();
  EXPECT_TRUE(input.GetButton("Fire1"));
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Vertical"), 1);
  EXPECT_TRUE(input.GetButton("UseItemPlayer2"));
  // The second pad's Y must not reach the first player's button.
  EXPECT_FALSE(input.GetButton("UseItem"));
}

TEST_F(DesktopGamepadTest, AnUnpluggedPadLetsGoAndItsSlotIsReused) {
  SDL_Joystick* pad = Plug();
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  Pump();
  ASSERT_TRUE(input.GetButton("Fire2"));
  // The test never releases the button or centres the stick, so the removal alone has to do both.
  SDL_JoystickDetachVirtual(0);
  Pump();
  EXPECT_FALSE(input.GetButton("Fire2"));
  // Checked before the next `Plug`, whose own `Pump` would start another frame.
  EXPECT_TRUE(input.GetButtonUp("Fire2"));
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0);

  SDL_Joystick* replacement = Plug();
  ASSERT_NE(replacement, nullptr);
  SDL_JoystickSetVirtualButton(replacement, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  Pump();
  EXPECT_TRUE(input.GetButton("Fire2"));  // pad0 again, not pad1
}

TEST_F(DesktopGamepadTest, HintsNameTheKeysAsTheKeyboardAndAConnectedPadsButtonsByItsLabels) {
  EXPECT_EQ(input.Names().Hint(input.Map(), "Submit"), "RETURN");
  EXPECT_EQ(input.Names().Hint(input.Map(), "Fire3"), "LEFT SHIFT");
  // Plugging in is enough to change the hints; no button has to be pressed first.
  ASSERT_NE(Plug(), nullptr);
  // A virtual pad is of no maker's family: it reads with the Xbox pad's labels.
  EXPECT_EQ(input.Names().Hint(input.Map(), "Cancel"), "MENU");
  EXPECT_EQ(input.Names().Hint(input.Map(), "NextItem"), "LB");
  SDL_JoystickDetachVirtual(0);
  // Without this the removal event would still be waiting and the hint would be the pad's.
  Pump();
  EXPECT_EQ(input.Names().Hint(input.Map(), "Cancel"), "ESCAPE");
}

// One button name can have several labels: "start" reads OPTIONS, MENU, START or + depending on
// the type. The unknown type expects the button's own name in capitals.
TEST(PadLabels, EachFamilyNamesItsButtonsAsPrintedOnThem) {
  const struct {
    SDL_GameControllerType type;
    const char* button;
    const char* label;
  } cases[] = {
      {SDL_CONTROLLER_TYPE_PS4, "a", "CROSS"},       {SDL_CONTROLLER_TYPE_PS5, "y", "TRIANGLE"},
      {SDL_CONTROLLER_TYPE_PS4, "start", "OPTIONS"}, {SDL_CONTROLLER_TYPE_PS3, "back", "SELECT"},
      {SDL_CONTROLLER_TYPE_PS4, "leftshoulder", "L1"}, {SDL_CONTROLLER_TYPE_XBOXONE, "a", "A"},
      {SDL_CONTROLLER_TYPE_XBOXONE, "start", "MENU"}, {SDL_CONTROLLER_TYPE_XBOX360, "start", "START"},
      {SDL_CONTROLLER_TYPE_XBOX360, "righttrigger", "RT"}, {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "start", "+"},
      {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, "lefttrigger", "ZL"}, {SDL_CONTROLLER_TYPE_UNKNOWN, "dpup", "DPUP"},
  };
  for (const auto& each : cases) EXPECT_EQ(PadButtonLabel(each.type, each.button), each.label) << each.button;
}

}  // namespace
}  // namespace Waystrike::Engine
