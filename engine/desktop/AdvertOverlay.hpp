// What the player sees of simulated adverts: banners as boxes at the top or bottom edge, and a
// full-screen placeholder over the game that a click, a tap or Escape closes. While it shows,
// the game receives no keys, clicks or touches.
#pragma once

#include "engine/math/Math.hpp"
#include "engine/services/SimulatedAdvertBackend.hpp"

union SDL_Event;

namespace Waystrike::Engine {

class AdvertService;
class Platform;
class InterfaceRenderer;
class World;

class AdvertOverlay {
 public:
  /// Presents the world's simulated adverts, also on a backend the game installs later (other
  /// backends show nothing here).
  /// Without `fullScreen`, full-screen adverts are not presented and close at once, as headless;
  /// banners still show.
  explicit AdvertOverlay(World& world, bool fullScreen = true);
  /// An advert still showing is closed, and adverts shown later close at once, as they do headless.
  ~AdvertOverlay();
  AdvertOverlay(const AdvertOverlay&) = delete;
  AdvertOverlay& operator=(const AdvertOverlay&) = delete;

  /// True when the event was the player's and the overlay took it: a click or Escape closes
  /// the placeholder, other presses and motion are swallowed while it shows.
  bool Take(const SDL_Event& event);
  void Draw(InterfaceRenderer& renderer, Vector2 pixels);

 private:
  /// The simulated backend in use, with this overlay as its presenter; null for another kind.
  SimulatedAdvertBackend* Backend();
  bool Showing() {
    SimulatedAdvertBackend* backend = Backend();
    return backend != nullptr && backend->IsShowing();
  }

  AdvertService& service_;
  const Platform& platform_;  // a phone is told to tap, a desktop to click or press Escape
  bool fullScreen_;
  const SimulatedAdvertBackend* presented_ = nullptr;  // compared only: it may be gone
  SimulatedAdvertBackend::Placeholder shown_;
};

}  // namespace Waystrike::Engine
