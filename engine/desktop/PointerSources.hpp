// The window's pointing devices: joysticks with two absolute axes and buttons (how light guns
// appear in joystick mode) and, on Linux with libevdev, every mouse-like device read on its own;
// each reported to the world's PointerDevices. Also sends the game's recoil shakes: to a device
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

  /// Joystick events; others are ignored.
  void Feed(const SDL_Event& event);
  /// Once a frame, after the events: the kernel's devices, and the shakes the last step asked for.
  void Poll();

 private:
  void Add(int deviceIndex);
  void Remove(int instanceId);
  void Rumble();

  PointerDevices& devices_;
  DesktopInput& pads_;
  struct Joystick {
    _SDL_Joystick* joystick;
    int device;  // its id among the pointing devices
  };
  std::map<int, Joystick> joysticks_;  // by SDL instance id
  std::unique_ptr<EvdevDevices> evdev_;
};

}  // namespace Waystrike::Engine
