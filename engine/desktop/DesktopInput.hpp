// Turns window events into the world's input: keys, mouse buttons, motion, wheel and pointer,
// gamepads as numbered players, and, on a phone (real or emulated), touches: a touch screen's
// fingers, or a held mouse button as one touch.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Math.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace Waystrike::Engine {

class Input;

class DesktopInput {
 public:
  /// `mobile`: fingers on a touch screen count as touches, and so does the primary mouse button.
  /// Hints name the controls as the keyboard and the connected pads do meanwhile.
  DesktopInput(Input& input, bool mobile);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  /// Window size in window coordinates and in drawable pixels (they differ on high-density
  /// screens); the pointer is reported in pixels from the bottom-left corner.
  void SetWindowSize(Vector2 window, Vector2 pixels);
  /// A point in window coordinates as a fraction of the window, from its top-left.
  Vector2 WindowFraction(int x, int y) const { return Vector2(static_cast<float>(x), static_cast<float>(y)) / window_; }
  /// Feeds one event; events of other kinds are ignored.
  void Feed(const SDL_Event& event);
  /// Places the pointer at a point in window coordinates (from the top-left), as where the
  /// mouse already is when the window opens.
  void SetPointer(int x, int y);
  /// Shakes the pad that reads as pad<slot> (recoil), when there is one and it can.
  void RumblePad(int slot, unsigned milliseconds);
  /// The player who claimed the mouse (0: none). Taken from player 1, its buttons and motion no
  /// longer reach player 1's controls (they reach the claiming player as a pointing device's);
  /// the left button still works the menus.
  void SetMousePlayer(int player);
  /// A claimed pad reads as its player's pad (pad<player - 1>), trading places with the pad that
  /// read as that.
  void SetPadSlot(int instanceId, int slot);

 private:
  void FeedMouseButton(int button, bool down, bool fromTouch);
  void FeedFinger(long long finger, Vector2 place, bool down);
  /// The device's own name for a control, "" when it has none.
  std::string DeviceName(std::string_view control) const;
  void AddPad(int deviceIndex);
  void RemovePad(int instanceId);
  void ReleasePad(int slot);
  int SlotOf(int instanceId) const;

  Input& input_;
  bool mobile_;
  Vector2 window_{1, 1};
  Vector2 pixels_{1, 1};
  /// Open game controllers by joystick instance id, with the player slot each one reads as
  /// ("pad0", "pad1"): the lowest slot free when it was connected.
  struct Pad {
    _SDL_GameController* controller;
    int slot;
  };
  std::map<int, Pad> pads_;
  /// An emulated phone's held mouse button is a finger of this id.
  static constexpr long long kMouseFinger = -1;
  bool mouseTouch_ = false;
  bool mouseTaken_ = false;  // claimed by another player than player 1
};

}  // namespace Waystrike::Engine
