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

/// Name, GUID and serial: two pads of one make tell apart by their serials.
std::string PadIdentity(SDL_GameController* controller) {
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), guid, sizeof guid);
  const char* name = SDL_GameControllerName(controller);
  const char* serial = SDL_GameControllerGetSerial(controller);
  return fmt::format("pad:{}:{}:{}", name != nullptr ? name : "", guid, serial != nullptr ? serial : "");
}

/// Past half way a trigger is pulled.
constexpr Sint16 kTriggerPulled = 16384;

float Fraction(Sint16 value) { return (static_cast<float>(value) + 32768.0f) / 65535.0f; }

bool AtEnd(Sint16 value) { return value <= -32767 || value >= 32767; }

}  // namespace

PointerSources::PointerSources(PointerDevices& devices, DesktopInput& pads) : devices_(devices), pads_(pads) {
#ifdef WAYSTRIKE_HAS_LIBEVDEV
  evdev_ = std::make_unique<EvdevDevices>(devices);
#endif
  mouse_ = devices_.Connect(PointerKind::Mouse, "mouse", "mouse", false);
}

PointerSources::~PointerSources() {
  for (const auto& [id, entry] : joysticks_) {
    devices_.Disconnect(entry.device);
    SDL_JoystickClose(entry.joystick);
  }
  for (const auto& [id, device] : gamepads_) devices_.Disconnect(device);
  devices_.Disconnect(mouse_);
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
    case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto found = gamepads_.find(event.caxis.which);
          found != gamepads_.end() && event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        devices_.SetTrigger(found->second, event.caxis.value >= kTriggerPulled);
      }
      break;
    default: FeedMouse(event); break;
  }
}

// The mouse's place across the window, from its top-left as a gun's; its left button the trigger.
void PointerSources::FeedMouse(const SDL_Event& event) {
  int x = 0, y = 0;
  if (event.type == SDL_MOUSEMOTION) x = event.motion.x, y = event.motion.y;
  else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) x = event.button.x, y = event.button.y;
  else return;
  devices_.Move(mouse_, pads_.WindowFraction(x, y), false);
  if (event.type == SDL_MOUSEMOTION) return;
  const bool held = event.type == SDL_MOUSEBUTTONDOWN;
  if (event.button.button == SDL_BUTTON_LEFT) devices_.SetTrigger(mouse_, held);
  if (event.button.button == SDL_BUTTON_RIGHT) devices_.SetReload(mouse_, held);
}

// DesktopInput opened the pad on the same event, before.
void PointerSources::AddPad(int deviceIndex) {
  const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
  if (controller == nullptr || gamepads_.contains(instance)) return;
  const char* name = SDL_GameControllerName(controller);
  gamepads_.emplace(instance, devices_.Connect(PointerKind::Gamepad, PadIdentity(controller),
                                               name != nullptr ? name : "gamepad",
                                               SDL_GameControllerHasRumble(controller) == SDL_TRUE));
}

void PointerSources::RemovePad(int instanceId) {
  const auto found = gamepads_.find(instanceId);
  if (found == gamepads_.end()) return;
  devices_.Disconnect(found->second);
  gamepads_.erase(found);
}

// A claim made this frame routes the device's buttons and stick from the next events on.
void PointerSources::Route() {
  const PointerDevice* mouse = devices_.Find(mouse_);
  pads_.SetMousePlayer(mouse != nullptr ? mouse->player : 0);
  for (const auto& [instance, id] : gamepads_) {
    const PointerDevice* pad = devices_.Find(id);
    if (pad != nullptr && pad->player > 0) pads_.SetPadSlot(instance, pad->player - 1);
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
  Route();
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
