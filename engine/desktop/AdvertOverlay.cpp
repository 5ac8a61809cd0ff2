// Banner boxes and the full-screen advert placeholder.
#include "engine/desktop/AdvertOverlay.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/desktop/InterfaceRenderer.hpp"
#include "engine/services/Advert.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/Platform.hpp"

namespace Waystrike::Engine {
namespace {

/// The standard banner, 320×50.
constexpr Vector2 kBannerSize{320, 50};
constexpr Color kBannerColor{0.85f, 0.85f, 0.8f, 1};
constexpr Color kCoverColor{0.08f, 0.08f, 0.1f, 1};
constexpr Color kInkDark{0.1f, 0.1f, 0.1f, 1};
constexpr Color kInkLight{0.95f, 0.95f, 0.95f, 1};

// Releases and motion count as well as presses, so that the game does not see half of a click made
// on the placeholder.
bool IsPlayerEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
  }
}

}  // namespace

// Looking up the backend at once installs the presenter, so an advert shown before the first event
// or draw is already known here.
AdvertOverlay::AdvertOverlay(World& world, bool fullScreen)
    : service_(world.Extension<AdvertService>()), platform_(world.Extension<Platform>()), fullScreen_(fullScreen) {
  Backend();
}

// The presenter holds `this`, so it is cleared before the advert is closed; anything shown from
// then on no longer reaches this object.
AdvertOverlay::~AdvertOverlay() {
  SimulatedAdvertBackend* backend = Backend();
  if (backend == nullptr) return;
  backend->SetPresenter({});
  backend->CloseShown();
}

// Looks the backend up afresh on each call, which is how one installed later gets its presenter.
// `presented_` is updated even when the result is null, so switching to another kind and back
// installs the presenter again.
SimulatedAdvertBackend* AdvertOverlay::Backend() {
  auto* backend = dynamic_cast<SimulatedAdvertBackend*>(&service_.Backend());
  if (backend != nullptr && backend != presented_ && fullScreen_) {
    backend->SetPresenter([this](const SimulatedAdvertBackend::Placeholder& shown) { shown_ = shown; });
  }
  presented_ = backend;
  return backend;
}

// A click or tap closes on release, not on press; otherwise the release would arrive after the
// advert had gone and reach the game. Escape closes on key down.
bool AdvertOverlay::Take(const SDL_Event& event) {
  if (!Showing() || !IsPlayerEvent(event)) return false;
  const bool closes =
      event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
  if (closes) Backend()->CloseShown();
  return true;
}

void AdvertOverlay::Draw(InterfaceRenderer& renderer, Vector2 pixels) {
  for (const BannerView* banner : service_.ShownBanners()) {
    // Centres the banner: on a 1280×720 screen it spans 480 to 800 across. Y grows upwards, so a
    // top banner starts at 670 and a bottom one at 0.
    const float left = (pixels.x - kBannerSize.x) * 0.5f;
    const float bottom = banner->Position() == AdPosition::Top ? pixels.y - kBannerSize.y : 0;
    const RectArea area{{left, bottom}, {left + kBannerSize.x, bottom + kBannerSize.y}};
    renderer.FillRect(area, kBannerColor);
    renderer.DrawLabel(fmt::format("Advert banner\n{}", banner->UnitId()), 14, kInkDark, TextAlignment::MiddleCenter,
                       area);
  }
  // The banners are drawn before this point, so the full-screen cover hides them.
  if (!Showing()) return;
  const RectArea screen{{0, 0}, pixels};
  renderer.FillRect(screen, kCoverColor);
  const char* kind = shown_.kind == AdvertKind::Rewarded ? "Rewarded advert" : "Advert";
  const char* close = platform_.IsMobile() ? "Tap to close" : "Click or press Escape to close";
  renderer.DrawLabel(fmt::format("{}\n{}\n\n{}", kind, shown_.unitId, close), 28, kInkLight,
                     TextAlignment::MiddleCenter, screen);
}

}  // namespace Waystrike::Engine
