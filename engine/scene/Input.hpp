// Input by name: buttons, axes, the primary mouse button, the pointer and touches.
// Names map to physical controls through a configurable map (engine/scene/InputMap.hpp); the
// input script of headless runs sets named state directly.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/scene/ControlNames.hpp"
#include "engine/scene/InputMap.hpp"

namespace Waystrike::Engine {

class Input {
 public:
  /// A finger on a touch screen: each one is a pointer of its own.
  struct Touch {
    long long id = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    bool began = false;      // landed since the frame before
    bool ended = false;      // lifted again before this frame began (a tap within one frame)
  };

  Input();

  // --- read by components ---
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Smoothed axis value, -1..1 for keys and sticks, moving toward the raw value at 3 per second
  /// (through 0 at once when the direction reverses); an axis bound to mouse motion or the
  /// wheel reads its unbounded delta unsmoothed.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  /// Primary mouse button (or the first touch on a phone).
  bool GetMouseButton() const;
  bool GetMouseButtonDown() const;
  bool GetMouseButtonUp() const;
  /// Pixels, origin bottom-left.
  Vector2 PointerPosition() const { return pointer_; }
  /// Touches on the screen; at most 1 while multi-touch is off.
  int TouchCount() const;
  bool MultiTouchEnabled() const { return multiTouch_; }
  /// This frame's fingers, in the order they landed (the first only, with multi-touch off); a
  /// finger that landed and lifted between two frames is here for one frame. Only the front
  /// end's fingers: the input script sets a count and the pointer instead.
  const std::vector<Touch>& Touches() const { return frameTouches_; }
  void SetMultiTouchEnabled(bool enabled);
  /// A device was used before this frame: a key or button pressed, the mouse moved or its wheel
  /// turned, a stick or trigger past its dead zone, a finger down (the front end's controls,
  /// not the named buttons and axes an input script or the bot sets).
  bool DeviceUsed() const { return deviceUsed_; }

  // --- fed by the front end or the input script, before the frame ---
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  /// Sets a named axis; raw and smoothed both take the value and it holds until changed.
  void SetAxis(std::string_view name, float value) { SetAxis(name, value, value); }
  /// Sets a named axis to a raw and a different smoothed value, as a recording of keys caught
  /// mid-way through smoothing has them; both hold until changed.
  void SetAxis(std::string_view name, float raw, float smoothed);
  void SetPointer(Vector2 pixels) { pointer_ = pixels; }
  void SetTouchCount(int touches) { touches_ = touches < 0 ? 0 : touches; }
  /// A finger landed or moved to `pixels`; the touch count follows the fingers.
  void SetTouch(long long id, Vector2 pixels);
  void EndTouch(long long id);
  void SetMouseButton(bool held);
  /// A physical control's level (1 = held for buttons and keys, -1..1 for sticks, 0..1 for
  /// triggers). Mouse motion and wheel are deltas: they add up until the next frame and last
  /// that one frame. A control counts as pressed from 0.5 (a delta: when it is not 0).
  void SetControl(std::string_view control, float value);

  InputMap& Map() { return map_; }
  const InputMap& Map() const { return map_; }
  /// How hints name the map's controls (the front end gives the device's names).
  ControlNames& Names() { return names_; }
  const ControlNames& Names() const { return names_; }

  /// Latches this frame's edges and smooths the axes; the world calls it first in each frame.
  void BeginFrame(float realDeltaTime);
  /// Observer of changes of the multi-touch switch (the trace listens).
  std::function<void(bool)> onMultiTouchChanged;

 private:
  /// A button's live level, fed between frames, and what the current frame reports.
  struct ButtonState {
    bool pressed = false;
    bool scripted = false;  // held by the input script
    bool held = false;
    bool down = false;
    bool up = false;
    bool pendingDown = false;  // a press and release inside one frame still reports both edges
    bool pendingUp = false;
    void Set(bool level);
    void Latch();
  };
  struct AxisState {
    float raw = 0;
    float smoothed = 0;
    bool scripted = false;
    float scriptedRaw = 0;
    float scriptedSmoothed = 0;
  };
  /// A bound axis reading; an axis bound to mouse motion or the wheel is not smoothed.
  struct Reading {
    float value = 0;
    bool delta = false;
  };

  float ControlValue(std::string_view control) const;
  bool ControlPressed(std::string_view control) const;
  Reading BoundAxis(std::string_view name) const;
  bool BoundButton(std::string_view name) const;
  void RefreshButton(std::string_view name);
  void RefreshMouse();
  void LatchDeltas();
  void UpdateAxes(float realDeltaTime);
  const ButtonState* FindButton(std::string_view name) const;
  const AxisState* FindAxis(std::string_view name) const;
  void WarnIfUnknown(std::string_view name) const;
  void CountTouches();
  std::vector<Touch>::iterator FindTouch(long long id);

  InputMap map_;
  ControlNames names_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, AxisState, std::less<>> axes_;
  // Level controls as fed, and motion and wheel deltas as latched for this frame.
  std::map<std::string, float, std::less<>> controls_;
  std::map<std::string, float, std::less<>> pendingDeltas_;  // motion and wheel since the last frame
  mutable std::set<std::string, std::less<>> warned_;
  ButtonState mouse_;
  Vector2 pointer_{0, 0};
  int touches_ = 0;
  std::vector<Touch> liveTouches_;   // as fed since the last frame
  std::vector<Touch> frameTouches_;  // as this frame reports them
  bool multiTouch_ = true;
  bool deviceUsed_ = false;
  bool pendingDeviceUse_ = false;  // since the last frame began
};

}  // namespace Waystrike::Engine
