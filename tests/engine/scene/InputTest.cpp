// Named input: button edges, axis smoothing, bound controls, the default map and unknown names.
#include "engine/scene/Input.hpp"

#include <gtest/gtest.h>

#include <tuple>

#include <array>
#include <limits>
#include <string>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

constexpr float kFrame = 0.1f;

class InputTest : public ::testing::Test {
 protected:
  // Some tests provoke warnings and errors on purpose. They are read through log_, so they need
  // not reach the console.
  void SetUp() override { Log::SetStandardErrorEnabled(false); }
  // The switch is static and outlives the fixture, so it has to be put back for the tests that
  // follow.
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// down, held, up of a name this frame.
  std::array<bool, 3> Edges(std::string_view name) const {
    return {input_.GetButtonDown(name), input_.GetButton(name), input_.GetButtonUp(name)};
  }
  std::array<bool, 3> MouseEdges() const {
    return {input_.GetMouseButtonDown(), input_.GetMouseButton(), input_.GetMouseButtonUp()};
  }

  Input input_;
  LogCapture log_;
};

using Edges = std::array<bool, 3>;
// The order is down, held, up, as the fixture's methods return them. Inside a test the name Edges
// means the fixture's method, which hides this alias.
constexpr Edges kIdle{false, false, false};
constexpr Edges kWentDown{true, true, false};
constexpr Edges kHeld{false, true, false};
constexpr Edges kReleased{false, false, true};
constexpr Edges kTapped{true, false, true};    // pressed and released inside one frame
constexpr Edges kRepressed{true, true, true};  // released and pressed again inside one frame

TEST_F(InputTest, ScriptedButtonsReportEdgesForTheFrameAfterTheChange) {
  input_.PressButton("Fire1");
  EXPECT_EQ(Edges("Fire1"), kIdle) << "nothing changes before the frame latches";
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kWentDown);
  // No change was fed since the last frame, so the down edge goes and only the held state stays.
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kHeld);
  input_.ReleaseButton("Fire1");
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kReleased);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kIdle);
}

TEST_F(InputTest, BothEdgesOfAChangeInsideOneFrameAreReported) {
  input_.PressButton("Fire2");
  input_.ReleaseButton("Fire2");
  input_.BeginFrame(kFrame);
  // At the latch the button is up, as it was before, so comparing the two states would miss the
  // tap. The changes in between have to be remembered.
  EXPECT_EQ(Edges("Fire2"), kTapped);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire2"), kIdle);

  input_.PressButton("Fire2");
  input_.BeginFrame(kFrame);
  // Held before and held after: only the edges tell that the button was let go for a moment.
  input_.ReleaseButton("Fire2");
  input_.PressButton("Fire2");
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire2"), kRepressed);

  // The same through a bound key.
  input_.SetControl("key:q", 1);
  input_.SetControl("key:q", 0);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("NextItem"), kTapped);
}

TEST_F(InputTest, ABoundNameIsHeldWhileAnyOfItsControlsIs) {
  input_.SetControl("mouse:left", 1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kWentDown);
  input_.SetControl("key:left ctrl", 1);
  input_.BeginFrame(kFrame);
  // A second control going down gives no new down edge, because the name was already held.
  EXPECT_EQ(Edges("Fire1"), kHeld);
  input_.SetControl("mouse:left", 0);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kHeld) << "still held by the key";
  input_.SetControl("key:left ctrl", 0);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kReleased);

  // A script press and a control together: released only when both let go.
  input_.PressButton("Fire1");
  input_.SetControl("pad0:a", 1);
  input_.BeginFrame(kFrame);
  // The script lets go while the pad still holds the name, so there is no up edge until the pad's
  // button is released as well.
  input_.ReleaseButton("Fire1");
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kHeld);
  input_.SetControl("pad0:a", 0);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Fire1"), kReleased);
}

TEST_F(InputTest, AnalogControlsCountAsPressedFromHalfway) {
  // The pair 0.49 and 0.5 pins the threshold: 0.5 itself already counts as pressed.
  const struct {
    float trigger;
    bool pressed;
  } cases[] = {{0.0f, false}, {0.3f, false}, {0.49f, false}, {0.5f, true}, {1.0f, true}};
  for (const auto& c : cases) {
    input_.SetControl("pad0:righttrigger", c.trigger);
    input_.BeginFrame(kFrame);
    EXPECT_EQ(input_.GetButton("Fire1"), c.pressed) << c.trigger;
  }
}

TEST_F(InputTest, AScriptedAxisIsRawAndSmoothedAndHoldsUntilChanged) {
  input_.SetAxis("Horizontal", 0.75f);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), 0.75f);
  // A scripted value is not smoothed. A key would have brought the axis only to 0.3 in this first
  // frame.
  EXPECT_EQ(input_.GetAxis("Horizontal"), 0.75f);
  // This key pulls the same axis toward -1. Five frames of 0.1 s would be ample time for it to
  // show if it were still listened to.
  input_.SetControl("key:a", 1);  // a script owns its axis from then on
  for (int frame = 0; frame < 5; ++frame) input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxis("Horizontal"), 0.75f);
  input_.SetAxis("Horizontal", -1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(input_.GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, KeyAxesReadPlusAndMinusOneAndSmoothAtThreePerSecond) {
  input_.SetControl("key:d", 1);
  input_.BeginFrame(0.1f);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), 1.0f);
  // Three per second for 0.1 s is 0.3; the next frame of 0.2 s adds 0.6 and gives 0.9.
  EXPECT_NEAR(input_.GetAxis("Horizontal"), 0.3f, 1e-5f);
  input_.BeginFrame(0.2f);
  EXPECT_NEAR(input_.GetAxis("Horizontal"), 0.9f, 1e-5f);
  // 0.9 + 0.6 would be 1.5, so the step is cut off at the raw value. That makes the result exactly
  // 1 and allows the exact comparison.
  input_.BeginFrame(0.2f);
  EXPECT_EQ(input_.GetAxis("Horizontal"), 1.0f) << "never past the raw value";

  // Both keys cancel out; the smoothed value falls back toward 0 at the same rate.
  input_.SetControl("key:a", 1);
  input_.BeginFrame(0.1f);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), 0.0f);
  // The raw value is 0 now, so the smoothed one steps down from 1.0 by 0.3.
  EXPECT_NEAR(input_.GetAxis("Horizontal"), 0.7f, 1e-5f);

  // Reversing snaps through 0 and moves on toward the new direction from there.
  input_.SetControl("key:d", 0);
  input_.BeginFrame(0.1f);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), -1.0f);
  // The 0.7 left over is dropped to 0 first and then moves by 0.3 to -0.3. Without the snap it
  // would read 0.4, still pointing the old way.
  EXPECT_NEAR(input_.GetAxis("Horizontal"), -0.3f, 1e-5f);

  // Real frame time drives smoothing, so a zero-length frame leaves it where it is.
  input_.BeginFrame(0.0f);
  EXPECT_NEAR(input_.GetAxis("Horizontal"), -0.3f, 1e-5f);
}

TEST_F(InputTest, SticksReadTheirLevelBeyondADeadZone) {
  // Inside the dead zone the level reads as exactly 0. Beyond it the level passes unchanged and is
  // not rescaled from the zone's edge: 0.25 stays 0.25.
  const struct {
    float stick;
    float raw;
  } cases[] = {{0.1f, 0.0f}, {-0.15f, 0.0f}, {0.25f, 0.25f}, {-0.8f, -0.8f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    input_.SetControl("pad0:lefty", c.stick);
    input_.BeginFrame(kFrame);
    EXPECT_EQ(input_.GetAxisRaw("Vertical"), c.raw) << c.stick;
  }
}

TEST_F(InputTest, OfSeveralBindingsTheOneFurthestFromZeroWins) {
  // The distance from zero decides and the sign is kept. Adding the bindings up would give 0.6
  // here, not 1.
  input_.SetControl("pad0:leftx", -0.4f);
  input_.SetControl("key:right", 1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), 1.0f);
  input_.SetControl("key:right", 0);
  input_.BeginFrame(kFrame);
  // The stick was not fed again: its level stays until changed, so it takes over once the key is
  // up.
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), -0.4f);
}

TEST_F(InputTest, MouseMotionAddsUpAndLastsOneFrameUnsmoothed) {
  // Motion is a difference, so the two reports add up to 7. For a key or stick the later level
  // would replace the earlier one.
  input_.SetControl("mouse:x", 3);
  input_.SetControl("mouse:x", 4);
  input_.SetControl("mouse:y", -2);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Mouse X"), 7.0f);
  EXPECT_EQ(input_.GetAxis("Mouse X"), 7.0f);
  EXPECT_EQ(input_.GetAxisRaw("Mouse Y"), -2.0f);
  EXPECT_EQ(input_.GetAxis("Mouse Y"), -2.0f);
  // No motion was fed for this frame, so both readings drop straight to 0; smoothing would have
  // left a tail.
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Mouse X"), 0.0f);
  EXPECT_EQ(input_.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(input_.GetAxisRaw("Mouse Y"), 0.0f);
}

TEST_F(InputTest, TheWheelIsAnAxisForOneFrameAndAButtonThatWentDownWhenItMoved) {
  input_.SetControl("mouse:wheel", -1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Mouse ScrollWheel"), -1.0f);
  // As a button the wheel has no direction: a step of -1 is a press too.
  EXPECT_EQ(Edges("Mouse ScrollWheel"), kWentDown);
  // A wheel step lasts one frame, so it has to be fed again for the button to stay held.
  input_.SetControl("mouse:wheel", -1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Mouse ScrollWheel"), kHeld) << "still turning";
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxisRaw("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Edges("Mouse ScrollWheel"), kReleased);
  // 0.1 is far below the halfway mark that a trigger needs, so the wheel goes by a rule of its
  // own.
  input_.SetControl("mouse:wheel", 0.1f);  // a fine touchpad step still counts
  input_.BeginFrame(kFrame);
  EXPECT_EQ(Edges("Mouse ScrollWheel"), kWentDown);
}

TEST_F(InputTest, ThePrimaryMouseButtonHasEdgesFromTheScriptAndTheLeftButton) {
  input_.SetMouseButton(true);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(MouseEdges(), kWentDown);
  input_.SetMouseButton(false);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(MouseEdges(), kReleased);

  input_.SetControl("mouse:left", 1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(MouseEdges(), kWentDown);
  EXPECT_TRUE(input_.GetButtonDown("Fire1"));
  // The button is held from the frame before. The three changes end with it up, and the press in
  // the middle still gives a down edge, so the result equals a tap.
  input_.SetControl("mouse:left", 0);
  input_.SetControl("mouse:left", 1);
  input_.SetControl("mouse:left", 0);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(MouseEdges(), kTapped) << "released, pressed again and released";
  // The right button must not count as the primary one.
  input_.SetControl("mouse:right", 1);
  input_.BeginFrame(kFrame);
  EXPECT_EQ(MouseEdges(), kIdle);
}

TEST_F(InputTest, PointerAndTouches) {
  input_.SetPointer({100, 200});
  EXPECT_EQ(input_.PointerPosition(), Vector2(100, 200));

  // With multi-touch off several touches count as one, so 3 gives 1 while 0 stays 0. A negative
  // count reads as 0.
  const struct {
    int touches;
    bool multiTouch;
    int count;
  } cases[] = {{0, true, 0}, {3, true, 3}, {0, false, 0}, {1, false, 1}, {3, false, 1}, {-2, true, 0}};
  for (const auto& c : cases) {
    input_.SetTouchCount(c.touches);
    input_.SetMultiTouchEnabled(c.multiTouch);
    EXPECT_EQ(input_.TouchCount(), c.count) << c.touches << (c.multiTouch ? " multi" : " single");
  }
}

// Each finger is a pointer of its own: a frame reports the fingers fed before it, in the order
// they landed, each landing once; a tap that lands and lifts between two frames still shows.
TEST_F(InputTest, FingersAreReportedOneByOneWithTheirLandings) {
  // Runs one frame and flattens its touches to id, x and began, so a whole frame can be compared
  // with one list.
  auto frame = [this] {
    input_.BeginFrame(0.016f);
    std::vector<std::tuple<long long, float, bool>> seen;
    for (const Input::Touch& touch : input_.Touches()) seen.emplace_back(touch.id, touch.position.x, touch.began);
    return seen;
  };
  using Seen = std::vector<std::tuple<long long, float, bool>>;
  input_.SetTouch(7, {100, 50});
  EXPECT_EQ(frame(), (Seen{{7, 100, true}}));
  input_.SetTouch(7, {120, 50});  // moved
  input_.SetTouch(3, {900, 40});  // a second finger while the first is held
  // The count already includes the new finger before the next frame begins.
  EXPECT_EQ(input_.TouchCount(), 2);
  // Finger 7 comes first because it landed first, although 3 is the lower id. Its began flag is
  // false now, since its landing was reported in the frame before.
  EXPECT_EQ(frame(), (Seen{{7, 120, false}, {3, 900, true}}));
  input_.EndTouch(7);
  input_.SetTouch(5, {500, 10});
  input_.EndTouch(5);  // a tap within one frame
  // Only finger 3 is still down. The lifted tap is not counted, yet the next frame lists it once
  // with its landing.
  EXPECT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(frame(), (Seen{{3, 900, false}, {5, 500, true}}));
  EXPECT_EQ(frame(), (Seen{{3, 900, false}}));
  input_.SetMultiTouchEnabled(false);
  // Finger 8 lands after 3, which is still held, so it is the one left out.
  input_.SetTouch(8, {10, 10});
  EXPECT_EQ(frame(), (Seen{{3, 900, false}})) << "only the first finger with multi-touch off";
  input_.EndTouch(3);
  input_.EndTouch(8);
  // Lifting an id that is not down must change nothing.
  input_.EndTouch(42);  // never landed
  EXPECT_EQ(frame(), Seen{});
  EXPECT_EQ(input_.TouchCount(), 0);
}

TEST_F(InputTest, TheDefaultMapBindsEveryNameTheGameReads) {
  const std::string_view names[] = {"Fire1", "Fire2", "Fire3", "UseItem", "NextItem", "Mouse ScrollWheel",
                                    "Cancel", "Submit", "Mouse X", "Mouse Y", "Horizontal", "Vertical",
                                    "HorizontalPlayer2", "VerticalPlayer2", "Fire1Player2", "Fire2Player2",
                                    "Fire3Player2", "UseItemPlayer2", "NextItemPlayer2", "NextWeaponPlayer2"};
  const InputMap map = InputMap::Defaults();
  for (std::string_view name : names) {
    const std::vector<std::string>* controls = map.Find(name);
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(controls, nullptr) << name;
    EXPECT_FALSE(controls->empty()) << name;
    // The results are dropped on purpose: a name the map lacks would log a warning when read, and
    // the log is checked at the end.
    input_.GetButton(name);
    input_.GetAxis(name);
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(InputTest, PlayerTwoPlaysOnTheSecondGamepadOnly) {
  const struct {
    const char* control;
    const char* playerOne;
    const char* playerTwo;
  } cases[] = {{"a", "Fire1", "Fire1Player2"},       {"x", "Fire2", "Fire2Player2"},
               {"b", "Fire3", "Fire3Player2"},       {"y", "UseItem", "UseItemPlayer2"},
               {"leftshoulder", "NextItem", "NextItemPlayer2"}};
  for (const auto& c : cases) {
    input_.SetControl(std::string("pad1:") + c.control, 1);
    input_.BeginFrame(kFrame);
    EXPECT_TRUE(input_.GetButtonDown(c.playerTwo)) << c.control;
    EXPECT_FALSE(input_.GetButton(c.playerOne)) << c.control;
    // The same control moves from the second pad to the first within one frame, so the first
    // player's name must go down just as the second player's lets go.
    input_.SetControl(std::string("pad1:") + c.control, 0);
    input_.SetControl(std::string("pad0:") + c.control, 1);
    input_.BeginFrame(kFrame);
    EXPECT_TRUE(input_.GetButtonDown(c.playerOne)) << c.control;
    EXPECT_FALSE(input_.GetButton(c.playerTwo)) << c.control;
    // Let go before the next case, so the pads do not carry this control over into its checks.
    input_.SetControl(std::string("pad0:") + c.control, 0);
  }
  input_.SetControl("pad1:rightshoulder", 1);
  input_.SetControl("pad1:leftx", 1);
  input_.BeginFrame(kFrame);
  EXPECT_TRUE(input_.GetButtonDown("NextWeaponPlayer2"));
  EXPECT_EQ(input_.GetAxisRaw("HorizontalPlayer2"), 1.0f);
  EXPECT_EQ(input_.GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(input_.GetAxisRaw("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, AnUnknownNameReadsAsNothingAndIsReportedOnce) {
  // The key is held all through the test, but no name is bound to it yet.
  input_.SetControl("key:j", 1);
  input_.BeginFrame(kFrame);
  // Four reads in each of three frames make twelve reads of the same unknown name, and together
  // they may log a single warning.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(input_.GetButton("Jump"));
    EXPECT_FALSE(input_.GetButtonDown("Jump"));
    EXPECT_EQ(input_.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input_.GetAxisRaw("Jump"), 0.0f);
    input_.BeginFrame(kFrame);
  }
  // The space makes this a different name from Fire1, so it gets a warning of its own, the second.
  input_.GetButton("Fire 1");
  ASSERT_EQ(log_.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"Jump\""));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "\"Fire 1\""));

  // Binding it makes it known.
  input_.Map().Bind("Jump", {"key:j"});
  input_.BeginFrame(kFrame);
  EXPECT_TRUE(input_.GetButton("Jump"));
  EXPECT_EQ(input_.GetAxisRaw("Jump"), 1.0f);
}

TEST_F(InputTest, NonFiniteValuesAreRefusedWithAnError) {
  input_.SetAxis("Horizontal", 0.5f);
  // Refused, so the 0.5 set just before stays in force and is what the frame latches.
  input_.SetAxis("Horizontal", std::numeric_limits<float>::quiet_NaN());
  input_.SetControl("pad0:lefty", std::numeric_limits<float>::infinity());
  input_.BeginFrame(kFrame);
  EXPECT_EQ(input_.GetAxis("Horizontal"), 0.5f);
  EXPECT_EQ(input_.GetAxisRaw("Vertical"), 0.0f);
  // One error for the refused axis and one for the refused control.
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "\"pad0:lefty\""));
}

}  // namespace
}  // namespace Waystrike::Engine
