// SDL joysticks and kernel devices as pointing devices; recoil shakes.
#include "engine/desktop/PointerSources.hpp"

#include <SDL.h>

#include <cmath>
#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/desktop/DesktopInput.hpp"
#include "engine/scene/PointerDevices.hpp"
#ifdef WAYSTRIKE_HAS_LIBEVDEV
#include "engine/desktop/EvdevDevices.hpp"
#endif

namespace Waystrike::Engine {

#ifndef WAYSTRIKE_HAS_LIBEVDEV
// Without libevdev (the browser, a system without it) there are no kernel devices to read: the
// member stays empty, and this is all of it there is.
class EvdevDevices {
 public:
  void Poll() {}
};
#endif
namespace {

/// Name, vendor and product with the serial, else the port's path, else SDL's GUID.
std::string Identity(SDL_Joystick* joystick, int deviceIndex) {
  const char* serial = SDL_JoystickGetSerial(joystick);
  const char* path = SDL_JoystickPathForIndex(deviceIndex);
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof guid);
  const std::string place = serial != nullptr && *serial != 0 ? serial : path != nullptr && *path != 0 ? path : guid;
  const char* name = SDL_JoystickName(joystick);
  return fmt::format("joystick:{}:{:04x}:{:04x}:{}", name != nullptr ? name : "", SDL_JoystickGetVendor(joystick),
                     SDL_JoystickGetProduct(joystick), place);
}

float Fraction(Sint16 value) { return (static_cast<float>(value) + 32768.0f) / 65535.0f; }

bool AtEnd(Sint16 value) { return value <= -32767 || value >= 32767; }

}  // namespace

PointerSources::PointerSources(PointerDevices& devices, DesktopInput& pads) : devices_(devices), pads_(pads) {
#ifdef WAYSTRIKE_HAS_LIBEVDEV
  evdev_ = std::make_unique<EvdevDevices>(devices);
#endif
}

PointerSources::~PointerSources() {
  for (const auto& [id, entry] : joysticks_) {
    devices_.Disconnect(entry.device);
    SDL_JoystickClose(entry.joystick);
  }
}

void PointerSources::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED: Add(event.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: Remove(event.jdevice.which); break;
    case SDL_JOYAXISMOTION:
      if (const auto found = joysticks_.find(event.jaxis.which); found != joysticks_.end() && event.jaxis.axis < 2) {
        SDL_Joystick* joystick = found->second.joystick;
        const Sint16 x = SDL_JoystickGetAxis(joystick, 0), y = SDL_JoystickGetAxis(joystick, 1);
        devices_.Move(found->second.device, {Fraction(x), Fraction(y)}, AtEnd(x) || AtEnd(y));
      }
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (const auto found = joysticks_.find(event.jbutton.which); found != joysticks_.end()) {
        const bool held = event.type == SDL_JOYBUTTONDOWN;
        if (event.jbutton.button == 0) devices_.SetTrigger(found->second.device, held);
        if (event.jbutton.button == 1) devices_.SetReload(found->second.device, held);
      }
      break;
    default: break;
  }
}

// A game controller is a pad (DesktopInput's); any other joystick with two axes and a button is
// an absolute pointer.
void PointerSources::Add(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) return;
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  if (joystick == nullptr) return;
  const int instance = SDL_JoystickInstanceID(joystick);
  if (joysticks_.contains(instance) || SDL_JoystickNumAxes(joystick) < 2 || SDL_JoystickNumButtons(joystick) < 1) {
    SDL_JoystickClose(joystick);
    return;
  }
  const char* name = SDL_JoystickName(joystick);
  const int device = devices_.Connect(PointerKind::AbsoluteJoystick, Identity(joystick, deviceIndex),
                                      name != nullptr ? name : "joystick", SDL_JoystickHasRumble(joystick) == SDL_TRUE);
  joysticks_.emplace(instance, Joystick{joystick, device});
}

void PointerSources::Remove(int instanceId) {
  const auto found = joysticks_.find(instanceId);
  if (found == joysticks_.end()) return;
  devices_.Disconnect(found->second.device);
  SDL_JoystickClose(found->second.joystick);
  joysticks_.erase(found);
}

void PointerSources::Poll() {
  if (evdev_) evdev_->Poll();
  Rumble();
}

void PointerSources::Rumble() {
  for (const RumbleRequest& request : devices_.TakeRumbles()) {
    const auto milliseconds = static_cast<Uint32>(std::lround(request.seconds * 1000));
    if (request.device == 0) {
      pads_.RumblePad(request.player - 1, milliseconds);
      continue;
    }
    for (const auto& [id, entry] : joysticks_) {
      if (entry.device != request.device) continue;
      // Stopped first: SDL only lengthens a shake still running, and a solenoid needs a pulse a shot.
      SDL_JoystickRumble(entry.joystick, 0, 0, 0);
      SDL_JoystickRumble(entry.joystick, 0xFFFF, 0xFFFF, milliseconds);
    }
  }
}

}  // namespace Waystrike::Engine
