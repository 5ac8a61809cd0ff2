// Input by name: buttons, axes, the primary mouse button, the pointer and touches.
// Names map to physical controls through a configurable map with defaults for two players;
// the input script of headless runs sets named state directly.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

/// Which physical controls stand for each input name. Control names:
/// "key:<SDL key name, lower case>" ("key:space", "key:left ctrl", "key:a"),
/// "mouse:left" / "mouse:right" / "mouse:middle", "mouse:wheel", "mouse:x", "mouse:y" (motion),
/// "pad<N>:<button>" ("pad0:a", "pad1:rightshoulder"), "pad<N>:<axis>" ("pad0:leftx").
/// An axis binding "key:d|key:a" reads +1 for the first control and -1 for the second.
class InputMap {
 public:
  /// The defaults for every name the game components read, for two players.
  static InputMap Defaults();
  void Bind(std::string name, std::vector<std::string> controls);
  const std::vector<std::string>* Find(std::string_view name) const;
  const std::map<std::string, std::vector<std::string>, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

class Input {
 public:
  Input();

  // --- read by components ---
  bool GetButtonDown(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Smoothed axis value, -1..1 for keys and sticks; mouse motion and wheel are unbounded deltas.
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
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // --- fed by the front end or the input script, before the frame ---
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  /// Sets a named axis; raw and smoothed both take the value and it holds until changed.
  void SetAxis(std::string_view name, float value);
  void SetPointer(Vector2 pixels) { pointer_ = pixels; }
  void SetTouchCount(int touches) { touches_ = touches < 0 ? 0 : touches; }
  void SetMouseButton(bool held);
  /// A physical control's level (1 = held for buttons and keys, -1..1 for sticks, a delta for
  /// mouse motion and wheel, which last one frame).
  void SetControl(std::string_view control, float value);

  InputMap& Map() { return map_; }
  const InputMap& Map() const { return map_; }

  /// Latches this frame's edges and smooths the axes; the world calls it first in each frame.
  void BeginFrame(float realDeltaTime);

 private:
  struct ButtonState {
    bool held = false;
    bool wasHeld = false;
    bool down = false;
    bool up = false;
    int pendingDowns = 0;  // a press and release inside one frame still reports both edges
    int pendingUps = 0;
  };
  struct AxisState {
    float raw = 0;
    float smoothed = 0;
    bool scripted = false;
    float scriptedValue = 0;
  };

  float ControlValue(std::string_view control) const;
  float BoundAxis(std::string_view name) const;
  bool BoundButton(std::string_view name) const;

  InputMap map_;
  std::map<std::string, ButtonState, std::less<>> scriptedButtons_;
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, AxisState, std::less<>> axes_;
  std::map<std::string, float, std::less<>> controls_;
  std::vector<std::string> frameDeltas_;  // motion and wheel controls reset after each frame
  ButtonState mouse_;
  Vector2 pointer_{0, 0};
  int touches_ = 0;
  bool multiTouch_ = true;
};

}  // namespace Waystrike::Engine
