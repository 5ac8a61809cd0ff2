// The full-screen advert placeholder takes the player's input while it shows: a click or
// Escape closes it, anything else is swallowed, and the game gets input again once it is gone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/desktop/AdvertOverlay.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Advert.hpp"
#include "engine/services/AdvertService.hpp"

namespace Waystrike::Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// SDL_Event is a union whose members all begin with the type. Mouse and window events keep the
// default key, which is zero.
SDL_Event Event(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

class AdvertOverlayTest : public ::testing::Test {
 protected:
  // The step after LoadAd comes before any test shows the advert, and each reload below follows
  // the same order.
  AdvertOverlayTest() {
    service.Initialize([] {});
    advert->onAdClosed.Add([this](Advert&) { ++closed; });
    advert->LoadAd(AdRequest::Builder().Build());
    world.Step(kFrame);
  }
  /// Shows the advert with the overlay presenting it.
  void Show() {
    advert->Show();
    world.Step(kFrame);
    ASSERT_TRUE(backend().IsShowing());
  }
  // Looked up on each call because a test may replace the backend. The cast throws if the backend
  // is of another type.
  SimulatedAdvertBackend& backend() { return dynamic_cast<SimulatedAdvertBackend&>(service.Backend()); }

  World world;
  AdvertService& service = world.Extension<AdvertService>();
  std::shared_ptr<InterstitialAd> advert = service.CreateInterstitial("unit");
  // Held by pointer so that a test can destroy the overlay while the world and the advert live on.
  std::unique_ptr<AdvertOverlay> overlay = std::make_unique<AdvertOverlay>(world);
  int closed = 0;
};

TEST_F(AdvertOverlayTest, WithoutAnAdvertTheGameGetsEveryEvent) {
  EXPECT_FALSE(overlay->Take(Event(SDL_KEYDOWN, SDLK_ESCAPE)));
  EXPECT_FALSE(overlay->Take(Event(SDL_MOUSEBUTTONUP)));
}

TEST_F(AdvertOverlayTest, AClickClosesItAndThePressIsNotTheGames) {
  Show();
  // The press is swallowed without closing the advert, and the release closes it. Closing on the
  // press would let the matching release through to the game.
  EXPECT_TRUE(overlay->Take(Event(SDL_MOUSEBUTTONDOWN)));
  EXPECT_TRUE(overlay->Take(Event(SDL_KEYDOWN, SDLK_SPACE)));
  EXPECT_TRUE(overlay->Take(Event(SDL_MOUSEMOTION)));
  EXPECT_TRUE(backend().IsShowing());
  EXPECT_TRUE(overlay->Take(Event(SDL_MOUSEBUTTONUP)));
  EXPECT_FALSE(backend().IsShowing());
  world.Step(kFrame);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay->Take(Event(SDL_KEYDOWN, SDLK_SPACE)));
}

TEST_F(AdvertOverlayTest, EscapeClosesIt) {
  Show();
  EXPECT_TRUE(overlay->Take(Event(SDL_KEYDOWN, SDLK_ESCAPE)));
  EXPECT_FALSE(backend().IsShowing());
}

TEST_F(AdvertOverlayTest, WindowEventsStillReachTheFrontEnd) {
  Show();
  // False hands the event on even while an advert shows, so the window can still be managed.
  EXPECT_FALSE(overlay->Take(Event(SDL_WINDOWEVENT)));
}

TEST_F(AdvertOverlayTest, ClosingTheWindowClosesTheAdvertAndLaterOnesCloseAtOnce) {
  Show();
  // Destroying the overlay closes the advert it presents. With no overlay left nothing could close
  // a later one, so the second Show has ended by the time it returns, before any step.
  overlay.reset();
  EXPECT_FALSE(backend().IsShowing());
  world.Step(kFrame);
  EXPECT_EQ(closed, 1);
  advert->LoadAd(AdRequest::Builder().Build());
  world.Step(kFrame);
  advert->Show();
  EXPECT_FALSE(backend().IsShowing());
  world.Step(kFrame);
  EXPECT_EQ(closed, 2);
}

TEST_F(AdvertOverlayTest, ABackendInstalledLaterIsPresentedToo) {
  service.SetBackend(std::make_unique<SimulatedAdvertBackend>());
  advert = service.CreateInterstitial("later");
  // The handler added by the constructor belongs to the earlier advert, so the new one needs its
  // own.
  advert->onAdClosed.Add([this](Advert&) { ++closed; });
  // Nothing is showing yet, so the event is passed on. The call is still needed before Show,
  // because it lets the overlay find the new backend.
  EXPECT_FALSE(overlay->Take(Event(SDL_MOUSEBUTTONUP)));  // looks the new backend up
  advert->LoadAd(AdRequest::Builder().Build());
  world.Step(kFrame);
  Show();
  EXPECT_TRUE(overlay->Take(Event(SDL_MOUSEBUTTONUP)));
  EXPECT_FALSE(backend().IsShowing());
}

}  // namespace
}  // namespace Waystrike::Engine
