// Window events to named controls, as the input map documents them.
#include "engine/desktop/DesktopInput.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/desktop/PadLabels.hpp"
#include "engine/scene/Input.hpp"

namespace Waystrike::Engine {
namespace {

// Turns SDL events into the named controls, pointer and touches of `Input`. `Feed` picks the path
// by event type: keys, mouse buttons and pads become controls such as "key:space" or "pad0:a",
// while positions are scaled from window units to drawable pixels by the sizes `SetWindowSize`
// last stored. `pads_` maps SDL's instance id to an open controller and its slot, and control
// names carry the slot. Whenever a pad leaves a slot, that slot's controls are released first.
// `mouseTaken_` diverts the mouse from its named controls to the plain pointer and button.
std::string KeyControl(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return "key:" + name;
}

// Null for the side buttons, which `FeedMouseButton` then ignores.
const char* MouseButtonName(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return "left";
    case SDL_BUTTON_RIGHT: return "right";
    case SDL_BUTTON_MIDDLE: return "middle";
    default: return nullptr;
  }
}

// Slot 1 with "a" gives "pad1:a".
std::string PadControl(int slot, const char* name) { return "pad" + std::to_string(slot) + ":" + name; }

/// Sticks read up as positive; triggers run 0..1.
float AxisLevel(SDL_GameControllerAxis axis, Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
  const float level = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  // SDL counts a stick pushed down as positive, so a raw 16384 on a vertical axis becomes about
  // -0.5.
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  return vertical ? -level : level;
}

}  // namespace

DesktopInput::DesktopInput(Input& input, bool mobile) : input_(input), mobile_(mobile) {
  // The namer holds `this`, so the destructor has to take it out again before the object goes.
  input_.Names().SetNamer([this](std::string_view control) { return DeviceName(control); });
}

DesktopInput::~DesktopInput() {
  input_.Names().SetNamer({});
  for (const auto& entry : pads_) {
    input_.Names().SetPadConnected(entry.second.slot, false);
    SDL_GameControllerClose(entry.second.controller);
  }
}

// A key by the name SDL gives it on this keyboard; a pad button by the label on that pad.
std::string DesktopInput::DeviceName(std::string_view control) const {
  // The split is at the first colon, so the colon key itself ("key::") still yields the name ":".
  const std::size_t colon = control.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string device(control.substr(0, colon));
  const std::string name(control.substr(colon + 1));
  if (device == "key") {
    // SDL looks key names up without regard to case, so the lower-case names made by `KeyControl`
    // are found again.
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    std::string shown = key == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(key);
    std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return std::toupper(c); });
    return shown;
  }
  // A pad control has a label only while a pad holds that slot; otherwise the result is empty.
  for (const auto& [id, pad] : pads_) {
    if (device == "pad" + std::to_string(pad.slot)) return PadButtonLabel(SDL_GameControllerGetType(pad.controller), name);
  }
  return {};
}

void DesktopInput::SetWindowSize(Vector2 window, Vector2 pixels) {
  // At least 1 by 1, because the pointer scale divides by the window size, which may be reported
  // as zero.
  window_ = glm::max(window, Vector2(1, 1));
  pixels_ = glm::max(pixels, Vector2(1, 1));
}

void DesktopInput::Feed(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending key-down events; only the real press and release change the
      // control.
      if (event.key.repeat == 0) input_.SetControl(KeyControl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The pointer moves first, since a press that starts a touch reads its place from
      // `PointerPosition`.
      SetPointer(event.button.x, event.button.y);
      FeedMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.which == SDL_TOUCH_MOUSEID);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      FeedFinger(event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y}, event.type != SDL_FINGERUP);
      break;
    case SDL_MOUSEMOTION: {
      if (mouseTaken_) {
        SetPointer(event.motion.x, event.motion.y);
        break;
      }
      const Vector2 scale = pixels_ / window_;
      // Movement is in drawable pixels with up positive: 5 units right in a 1280 wide window with
      // a 2560 wide drawable gives 10.
      input_.SetControl("mouse:x", static_cast<float>(event.motion.xrel) * scale.x);
      input_.SetControl("mouse:y", static_cast<float>(-event.motion.yrel) * scale.y);
      SetPointer(event.motion.x, event.motion.y);
      // The held button's touch follows the pointer just set. Motion that SDL makes from a finger
      // is left out, as that finger reports its own touch.
      if (mouseTouch_ && event.motion.which != SDL_TOUCH_MOUSEID) input_.SetTouch(kMouseFinger, input_.PointerPosition());
      break;
    }
    case SDL_MOUSEWHEEL: {
      // `preciseY` carries the fractions of a step that smooth wheels and touchpads send; the
      // whole steps serve when it is zero.
      const float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      input_.SetControl("mouse:wheel", event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
      break;
    }
    // Here `which` is a device index, but in the removal event below it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: AddPad(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemovePad(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Events of a pad that is not in `pads_` get slot -1 and are dropped.
      if (const int slot = SlotOf(event.cbutton.which); slot >= 0) {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        input_.SetControl(PadControl(slot, SDL_GameControllerGetStringForButton(button)),
                          event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const int slot = SlotOf(event.caxis.which); slot >= 0) {
        const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        input_.SetControl(PadControl(slot, SDL_GameControllerGetStringForAxis(axis)),
                          AxisLevel(axis, event.caxis.value));
      }
      break;
    default: break;
  }
}

// A touch screen's first finger also arrives as the mouse (SDL's emulation, which places the
// pointer); the fingers themselves are counted.
void DesktopInput::FeedMouseButton(int button, bool down, bool fromTouch) {
  const char* name = MouseButtonName(button);
  if (name == nullptr) return;
  // A taken mouse passes on its left button alone, with no named control and no touch.
  if (mouseTaken_) {
    if (button == SDL_BUTTON_LEFT) input_.SetMouseButton(down);
    return;
  }
  input_.SetControl(std::string("mouse:") + name, down);
  if (!mobile_ || button != SDL_BUTTON_LEFT || fromTouch) return;
  mouseTouch_ = down;
  if (down) input_.SetTouch(kMouseFinger, input_.PointerPosition());
  else input_.EndTouch(kMouseFinger);
}

// Each finger is a pointer of its own (two players on one screen aim and shoot at once); SDL
// gives its place as a fraction of the window from the top left.
void DesktopInput::FeedFinger(long long finger, Vector2 place, bool down) {
  if (!mobile_) return;
  // The fraction runs from the top, the screen's pixels from the bottom: on 1280 by 720, (0.5, 0)
  // becomes (640, 719).
  if (down) input_.SetTouch(finger, {place.x * pixels_.x, (1 - place.y) * pixels_.y - 1});
  else input_.EndTouch(finger);
}

void DesktopInput::SetPointer(int x, int y) {
  const Vector2 scale = pixels_ / window_;
  // With a window 720 high and a drawable 1440 high, y = 100 becomes 1440 - 1 - 200 = 1239,
  // counted from the bottom.
  input_.SetPointer({static_cast<float>(x) * scale.x, pixels_.y - 1 - static_cast<float>(y) * scale.y});
}

void DesktopInput::AddPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    Log::Warning("gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // Pads are keyed by instance id, which stays the same while connected; device indices shift as
  // pads come and go.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(controller);  // a second open only raised its reference count
    return;
  }
  int slot = 0;
  // Takes the lowest free slot: with 0 and 2 in use the new pad gets 1, so a replugged pad can
  // return to its old place.
  while (std::any_of(pads_.begin(), pads_.end(), [slot](const auto& entry) { return entry.second.slot == slot; })) {
    ++slot;
  }
  pads_.emplace(id, Pad{controller, slot});
  input_.Names().SetPadConnected(slot, true);
  Log::Information("gamepad \"{}\" reads as pad{}", SDL_GameControllerName(controller), slot);
}

void DesktopInput::RemovePad(int instanceId) {
  const auto found = pads_.find(instanceId);
  if (found == pads_.end()) return;
  // The slot and controller are read from the entry, so it is erased last.
  ReleasePad(found->second.slot);
  input_.Names().SetPadConnected(found->second.slot, false);
  SDL_GameControllerClose(found->second.controller);
  pads_.erase(found);
}

// A pad unplugged mid-press must not leave its buttons held or its sticks pushed.
void DesktopInput::ReleasePad(int slot) {
  // Every button and axis is set to 0 without asking which were held.
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    input_.SetControl(
        PadControl(slot, SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button))), 0);
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    input_.SetControl(PadControl(slot, SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis))),
                      0);
  }
}

void DesktopInput::RumblePad(int slot, unsigned milliseconds) {
  for (const auto& entry : pads_) {
    if (entry.second.slot != slot) continue;
    SDL_GameControllerRumble(entry.second.controller, 0, 0, 0);  // a shake a shot, as for guns
    SDL_GameControllerRumble(entry.second.controller, 0xFFFF, 0xFFFF, milliseconds);
  }
}

void DesktopInput::SetMousePlayer(int player) {
  // Player 1 keeps the named mouse controls; a higher number takes the mouse away from them.
  // Moving between two higher players changes nothing here, so a held button is not dropped.
  const bool taken = player > 1;
  if (taken == mouseTaken_) return;
  // A button held across the change must not stay held for the player the mouse left.
  for (const char* name : {"left", "right", "middle"}) input_.SetControl(std::string("mouse:") + name, 0);
  input_.SetMouseButton(false);
  mouseTaken_ = taken;
}

// Moves a pad to `slot` and gives any pad already there the old slot in exchange. With A on 0 and
// B on 1, moving A to 1 releases pad1, puts B on 0, releases pad0 and then puts A on 1. An unknown
// pad, or one already in place, changes nothing.
void DesktopInput::SetPadSlot(int instanceId, int slot) {
  const auto found = pads_.find(instanceId);
  if (found == pads_.end() || found->second.slot == slot) return;
  for (auto& [id, pad] : pads_) {
    if (pad.slot != slot) continue;
    // Released before the swap: later events arrive under the new slot's names and would never
    // clear the old ones.
    ReleasePad(slot);
    pad.slot = found->second.slot;
  }
  ReleasePad(found->second.slot);
  // The old slot stays connected only if another pad has just moved into it. The moving pad still
  // holds that slot at this point, so it is left out by its id.
  input_.Names().SetPadConnected(found->second.slot, std::any_of(pads_.begin(), pads_.end(), [&](const auto& entry) {
    return entry.first != instanceId && entry.second.slot == found->second.slot;
  }));
  found->second.slot = slot;
  input_.Names().SetPadConnected(slot, true);
  Log::Information("gamepad \"{}\" reads as pad{}", SDL_GameControllerName(found->second.controller), slot);
}

int DesktopInput::SlotOf(int instanceId) const {
  const auto found = pads_.find(instanceId);
  return found == pads_.end() ? -1 : found->second.slot;
}

}  // namespace Waystrike::Engine
