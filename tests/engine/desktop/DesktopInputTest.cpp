// Window events reach named input: keys, mouse buttons, wheel, motion, the pointer from the
// bottom-left, touch emulation and game controllers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/desktop/DesktopInput.hpp"
#include "engine/scene/Input.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Engine {
namespace {

/// Events fed before one frame, and what that frame must read.
struct EventCase {
  // Labels the case.
  const char* name;
  // Fed in this order with no frame between them, so a press followed by its release forms a tap
  // inside one frame.
  std::vector<SDL_Event> events;
  // Runs after the frame has begun and gets a const Input, so a check can read the state but not
  // change it.
  std::function<void(const Input&)> check;
};

// Holds no state: the test body builds a new Input and DesktopInput per case, so no key stays held
// from one row to the next.
class DesktopInputEvents : public ::testing::TestWithParam<EventCase> {};

// Drives a row the way a window loop would: feed what arrived, begin the frame, then read. Named
// input is checked only after BeginFrame, so a row describes one frame's edges, held state and
// summed motion.
TEST_P(DesktopInputEvents, ReachTheNamedInput) {
  Input input;
  DesktopInput desktop(input, false);
  // Equal sizes give a scale of 1, so rows can state pointer positions in the units of their
  // events. The height matters too: positions are flipped against 720 rows.
  desktop.SetWindowSize({1280, 720}, {1280, 720});
  for (const SDL_Event& event : GetParam().events) desktop.Feed(event);
  input.BeginFrame(0.1f);
  GetParam().check(input);
}

// Rows that expect a pointer position count rows from the bottom with the lowest as 0. An event at
// y 0 in a window 720 high therefore reads as 720 - 1 - 0 = 719.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopInputEvents,
    ::testing::Values(EventCase{"space_is_fire3",
                                {Key(SDLK_SPACE, true)},
                                [](const Input& in) {
                                  EXPECT_TRUE(in.GetButtonDown("Fire3"));
                                  EXPECT_TRUE(in.GetButton("Fire3"));
                                }},
                      EventCase{"left_ctrl_is_fire1",
                                {Key(SDLK_LCTRL, true)},
                                [](const Input& in) { EXPECT_TRUE(in.GetButton("Fire1")); }},
                      EventCase{"letter_keys_by_lower_case_name",
                                {Key(SDLK_a, true)},
                                [](const Input& in) { EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), -1); }},
                      EventCase{"escape_is_cancel",
                                {Key(SDLK_ESCAPE, true)},
                                [](const Input& in) { EXPECT_TRUE(in.GetButtonDown("Cancel")); }},
                      EventCase{"tap_inside_one_frame_keeps_both_edges",
                                {Key(SDLK_e, true), Key(SDLK_e, false)},
                                [](const Input& in) {
                                  // Both edges must survive although the key is already up when
                                  // the frame begins; comparing only the held state of two frames
                                  // would miss the tap.
                                  EXPECT_TRUE(in.GetButtonDown("UseItem"));
                                  EXPECT_TRUE(in.GetButtonUp("UseItem"));
                                  EXPECT_FALSE(in.GetButton("UseItem"));
                                }},
                      EventCase{"key_repeat_presses_nothing",
                                {Key(SDLK_e, true), Key(SDLK_e, false), Key(SDLK_e, true, true)},
                                [](const Input& in) { EXPECT_FALSE(in.GetButton("UseItem")); }},
                      EventCase{"left_mouse_is_fire1_and_primary",
                                {MouseButton(SDL_BUTTON_LEFT, true)},
                                [](const Input& in) {
                                  // One press feeds two readings, the named button and the primary
                                  // mouse button. It is no touch because this DesktopInput was
                                  // built with false.
                                  EXPECT_TRUE(in.GetButton("Fire1"));
                                  EXPECT_TRUE(in.GetMouseButtonDown());
                                  EXPECT_EQ(in.TouchCount(), 0);
                                }},
                      EventCase{"right_mouse_is_fire2",
                                {MouseButton(SDL_BUTTON_RIGHT, true)},
                                [](const Input& in) {
                                  EXPECT_TRUE(in.GetButton("Fire2"));
                                  // Without an argument GetMouseButton asks for the primary
                                  // button, which a right press must leave alone.
                                  EXPECT_FALSE(in.GetMouseButton());
                                }},
                      EventCase{"pointer_from_the_bottom_left",
                                {MouseButton(SDL_BUTTON_LEFT, true, 100, 0)},
                                [](const Input& in) { EXPECT_EQ(in.PointerPosition(), Vector2(100, 719)); }},
                      EventCase{"motion_up_is_positive_and_adds_up",
                                {Motion(10, 10, 3, -4), Motion(12, 5, 2, -1)},
                                [](const Input& in) {
                                  // Movement within a frame is summed, not replaced: 3 + 2 = 5
                                  // across. SDL counts y downwards, so -4 and -1 turn into 4 + 1 =
                                  // 5 upwards.
                                  EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse X"), 5);
                                  EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse Y"), 5);
                                  // The position, unlike the movement, comes from the last event
                                  // alone: x 12, and y 720 - 1 - 5 = 714.
                                  EXPECT_EQ(in.PointerPosition(), Vector2(12, 714));
                                }},
                      EventCase{"wheel_away_is_positive",
                                {Wheel(1)},
                                [](const Input& in) { EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse ScrollWheel"), 1); }},
                      EventCase{"flipped_wheel_reads_the_usual_way",
                                {Wheel(-2, true)},
                                [](const Input& in) { EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse ScrollWheel"), 2); }}),
    Testing::CaseName());

TEST(DesktopInput, HighDensityWindowsReportThePointerInPixels) {
  Input input;
  DesktopInput desktop(input, false);
  // The first size is in window units, the second in pixels, so here one unit covers two pixels
  // each way.
  desktop.SetWindowSize({640, 360}, {1280, 720});
  desktop.Feed(Motion(320, 0, 1, 1));
  input.BeginFrame(0.1f);
  // x is 320 * 2 = 640. The top row is 719 because the flip uses the 720 pixel rows, not the 360
  // window units.
  EXPECT_EQ(input.PointerPosition(), Vector2(640, 719));
  // Movement is scaled like the position: one unit right gives 2, and one unit down gives -2 after
  // the flip.
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse X"), 2);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Mouse Y"), -2);
}

TEST(DesktopInput, AnEmulatedPhoneCountsTheHeldMouseButtonAsOneTouch) {
  Input input;
  DesktopInput desktop(input, true);
  desktop.Feed(MouseButton(SDL_BUTTON_LEFT, true));
  input.BeginFrame(0.1f);
  EXPECT_EQ(input.TouchCount(), 1);
  EXPECT_TRUE(input.GetMouseButton());
  // The right button goes down in the same frame as the left is released, so a count of 0 shows
  // that a held right button is no touch.
  desktop.Feed(MouseButton(SDL_BUTTON_RIGHT, true));
  desktop.Feed(MouseButton(SDL_BUTTON_LEFT, false));
  input.BeginFrame(0.1f);
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(DesktopInput, APhoneCountsTheFingersOnItsTouchScreen) {
  Input input;
  DesktopInput desktop(input, true);
  // Feeds a batch, begins one frame and returns its count. Input and DesktopInput are captured by
  // reference, so fingers stay down from one call to the next and the order of the calls below
  // matters.
  const auto touches = [&](std::vector<SDL_Event> events) {
    for (const SDL_Event& event : events) desktop.Feed(event);
    input.BeginFrame(0.1f);
    return input.TouchCount();
  };
  // The finger arrives together with the mouse button made from it; counting both would give 2.
  EXPECT_EQ(touches({Finger(7, true), TouchMouseButton(true)}), 1);
  EXPECT_EQ(touches({Finger(9, true)}), 2);
  // The first finger lifted (its mouse button with it): the second still touches.
  EXPECT_EQ(touches({Finger(7, false), TouchMouseButton(false)}), 1);
  // With the last finger gone the count must return to 0, so no lifted finger or mouse button
  // lingers.
  EXPECT_EQ(touches({Finger(9, false)}), 0);
}

// The finger event matches the one above that counted as a touch; only the false passed to
// DesktopInput differs.
TEST(DesktopInput, WithoutAPhoneFingersAreNoTouches) {
  Input input;
  DesktopInput desktop(input, false);
  desktop.Feed(Finger(7, true));
  input.BeginFrame(0.1f);
  EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace Waystrike::Engine
