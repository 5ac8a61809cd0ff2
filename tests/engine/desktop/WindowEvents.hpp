// Window events as a player's keys, mouse and wheel make them, to feed the front end directly
// or to push into SDL's queue, where the next frame of a running window reads them.
#pragma once

#include <SDL.h>

namespace Waystrike::Engine {

inline SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

inline SDL_Event MouseButton(Uint8 button, bool down, int x = 0, int y = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

/// The mouse moves to (x, y), window coordinates from the top-left, by (dx, dy).
inline SDL_Event Finger(SDL_FingerID finger, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  event.tfinger.fingerId = finger;
  return event;
}

/// The mouse button SDL makes of a touch screen's first finger.
inline SDL_Event TouchMouseButton(bool down) {
  SDL_Event event = MouseButton(SDL_BUTTON_LEFT, down);
  event.button.which = SDL_TOUCH_MOUSEID;
  return event;
}

inline SDL_Event Motion(int x, int y, int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  return event;
}

inline SDL_Event Wheel(int steps, bool flipped = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = steps;
  event.wheel.preciseY = static_cast<float>(steps);
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

inline void Push(SDL_Event event) { SDL_PushEvent(&event); }

}  // namespace Waystrike::Engine
