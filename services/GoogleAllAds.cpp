// Advert control: start-up requests, show-or-request on demand, and the rewarded advert's log lines.
#include "services/GoogleAllAds.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/Platform.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

// The SDK wants a completion callback; nothing waits for it.
void InitializationComplete() {}

// Builds a new request on each call, with nothing set on the builder; all three kinds of advert
// use it.
AdRequest DefaultRequest() { return AdRequest::Builder().Build(); }

}  // namespace

void GoogleAllAds::Describe(TypeBuilder<GoogleAllAds>& type) {
  type.WAYSTRIKE_FIELD(product)
      .WAYSTRIKE_OPERATION(InterstitialAdPlz)
      .WAYSTRIKE_OPERATION(ShowRewardedAdPlz)
      .WAYSTRIKE_OPERATION(ShowBannerAdPlz)
      .WAYSTRIKE_OPERATION(HideBanner)
      .WAYSTRIKE_OPERATION(RequestRewardedVideo);
}
WAYSTRIKE_REGISTER(GoogleAllAds)

void GoogleAllAds::OnCreated() {
  // An object switched off in the hierarchy is still kept across loads but does not take over
  // Instance, so the controller found there was active when it was created.
  GetWorld().KeepAcrossLoads(GetObject());
  if (GetObject().ActiveInHierarchy()) Instance = this;
}

// Outside the web the listing is not consulted. On the web the provider decides: an empty one
// turns adverts off, "simulated" turns them on.
bool GoogleAllAds::AdvertsOn() const {
  return !GetWorld().Extension<Platform>().IsWeb() || Listing().AdvertsOnTheWeb();
}

// Without adverts (a web page whose listing names no web provider) nothing reaches the SDK, so
// no placeholder or test advert ever stands between the player and the game.
void GoogleAllAds::Start() {
  if (!AdvertsOn()) return;
  // Initialisation comes before the requests, which follow at once without waiting for the
  // callback.
  GetWorld().Extension<AdvertService>().Initialize(InitializationComplete);
  RequestRewardedVideo();
  RequestInterstitial();
  RequestBanner();
}

void GoogleAllAds::RequestBanner() {
  // A banner has no separate show step here, unlike the other two kinds: creating the view at the
  // top and loading it is all this class does.
  bannerView = GetWorld().Extension<AdvertService>().CreateBannerView(Listing().bannerUnitId, AdSize::Banner,
                                                                      AdPosition::Top);
  bannerView->LoadAd(DefaultRequest());
}

void GoogleAllAds::RequestInterstitial() {
  // No handlers are attached; InterstitialAdPlz finds out whether the load succeeded by asking
  // IsLoaded.
  interstitial = GetWorld().Extension<AdvertService>().CreateInterstitial(Listing().interstitialUnitId);
  interstitial->LoadAd(DefaultRequest());
}

void GoogleAllAds::RequestRewardedVideo() {
  rewardedAd = GetWorld().Extension<AdvertService>().CreateRewardedAd(Listing().rewardedUnitId);
  // The handlers belong to one advert object, so each new one needs them again. They are attached
  // before LoadAd so that an event raised during loading already finds them.
  rewardedAd->onAdLoaded.Add(HandleRewardedAdLoaded);
  rewardedAd->onAdFailedToLoad.Add(HandleRewardedAdFailedToLoad);
  rewardedAd->onAdOpening.Add(HandleRewardedAdOpening);
  rewardedAd->onAdFailedToShow.Add(HandleRewardedAdFailedToShow);
  rewardedAd->onUserEarnedReward.Add(HandleUserEarnedReward);
  rewardedAd->onAdClosed.Add(HandleRewardedAdClosed);
  rewardedAd->LoadAd(DefaultRequest());
}

void GoogleAllAds::InterstitialAdPlz() {
  if (!AdvertsOn()) return;
  // Showing does not request the next advert. A later call that finds this one no longer loaded
  // makes the request, and shows nothing itself. The pointer is null until the first request.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
}

void GoogleAllAds::ShowRewardedAdPlz() {
  if (!AdvertsOn()) return;
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
  } else {
    // The player sees nothing from this call; the new advert can be shown by a later one, once it
    // has loaded.
    RequestRewardedVideo();
  }
}

void GoogleAllAds::ShowBannerAdPlz() {
  // HideBanner destroys the view, so showing a banner again means creating and loading a new one.
  if (AdvertsOn()) RequestBanner();
}

void GoogleAllAds::HideBanner() {
  // The pointer stays set after Destroy, so IsDestroyed is what makes a second call do nothing.
  // Where adverts are off no banner was requested, and the null test covers that.
  if (bannerView && !bannerView->IsDestroyed()) bannerView->Destroy();
}

void GoogleAllAds::HandleRewardedAdLoaded(Advert&) { Log::Information("HandleRewardedAdLoaded event received"); }

// A failed load leaves no log line. The next ShowRewardedAdPlz finds the advert not loaded and
// requests another.
void GoogleAllAds::HandleRewardedAdFailedToLoad(Advert&, const AdError&) {}

void GoogleAllAds::HandleRewardedAdOpening(Advert&) { Log::Information("HandleRewardedAdOpening event received"); }

void GoogleAllAds::HandleRewardedAdFailedToShow(Advert&, const AdError& error) {
  Log::Information("HandleRewardedAdFailedToShow event received with message: {}", error.message);
}

void GoogleAllAds::HandleRewardedAdClosed(Advert&) { Log::Information("HandleRewardedAdClosed event received"); }

void GoogleAllAds::HandleUserEarnedReward(Advert&, const Reward&) { Log::Information("Ad Completed Successfully"); }

}  // namespace Waystrike
