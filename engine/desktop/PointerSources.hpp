// The window's pointing devices: joysticks with two absolute axes and buttons (how light guns
// appear in joystick mode) and, on Linux with libevdev, every mouse-like device read on its own;
// each reported to the world's PointerDevices, and so are the mouse and the pads, which a player
// may claim as well. Also sends the game's recoil shakes: to a device
// that can shake, else to the player's gamepad.
#pragma once

#include <map>
#include <memory>

union SDL_Event;
struct _SDL_Joystick;

namespace Waystrike::Engine {

class DesktopInput;
class EvdevDevices;
class PointerDevices;

class PointerSources {
 public:
  PointerSources(PointerDevices& devices, DesktopInput& pads);
  ~PointerSources();
  PointerSources(const PointerSources&) = delete;
  PointerSources& operator=(const PointerSources&) = delete;

  /// Joystick, pad and mouse events; others are ignored.
  void Feed(const SDL_Event& event);
  /// Once a frame, after the events: the kernel's devices, the routes of the claimed mouse and
  /// pads, and the shakes the last step asked for.
  void Poll();

 private:
  void Add(int deviceIndex);
  void Remove(int instanceId);
  void FeedMouse(const SDL_Event& event);
  void AddPad(int deviceIndex);
  void RemovePad(int instanceId);
  void Route();
  void Rumble();

  PointerDevices& devices_;
  DesktopInput& pads_;
  struct Joystick {
    _SDL_Joystick* joystick;
    int device;  // its id among the pointing devices
  };
  std::map<int, Joystick> joysticks_;  // by SDL instance id
  int mouse_ = 0;                      // the mouse's id among the pointing devices
  std::map<int, int> gamepads_;        // pointing device ids by SDL instance id
  std::unique_ptr<EvdevDevices> evdev_;
};

}  // namespace Waystrike::Engine
