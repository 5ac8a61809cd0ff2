// The program's one contact with the advertising SDK. It lives across scene loads, initialises
// the SDK when it starts and asks for a banner, an interstitial and a rewarded advert; the game
// calls InterstitialAdPlz at menu transitions. The unit identifiers come from the product.
#pragma once

#include <memory>

#include "engine/scene/Component.hpp"
#include "engine/services/Advert.hpp"
#include "services/ProductListing.hpp"

namespace Waystrike {

class GoogleAllAds : public Engine::Component {
  WAYSTRIKE_COMPONENT(GoogleAllAds, Engine::Component);

  /// The controller the rest of the game calls; the one created last.
  static inline Engine::Ref<GoogleAllAds> Instance;

  /// The product whose unit identifiers are asked for; unset: the test listing.
  Engine::AssetRef<ProductListing> product;

  // The SDK's objects; a request replaces one without destroying it, as the SDK's own do.
  std::shared_ptr<Engine::BannerView> bannerView;
  std::shared_ptr<Engine::InterstitialAd> interstitial;
  std::shared_ptr<Engine::RewardedAd> rewardedAd;

  void OnCreated() override;
  void Start() override;

  /// Shows the interstitial when it is loaded, else asks for a new one; returns at once.
  void InterstitialAdPlz();
  void ShowRewardedAdPlz();
  void ShowBannerAdPlz();
  void HideBanner();
  void RequestRewardedVideo();

  // The rewarded advert's handlers only log, so they are free functions of the class: an
  // advert that outlives its controller can still call them.
  static void HandleRewardedAdLoaded(Engine::Advert& sender);
  static void HandleRewardedAdFailedToLoad(Engine::Advert& sender, const Engine::AdError& error);
  static void HandleRewardedAdOpening(Engine::Advert& sender);
  static void HandleRewardedAdFailedToShow(Engine::Advert& sender, const Engine::AdError& error);
  static void HandleRewardedAdClosed(Engine::Advert& sender);
  static void HandleUserEarnedReward(Engine::Advert& sender, const Engine::Reward& reward);

 private:
  /// Off on a web page unless the listing names a web provider.
  bool AdvertsOn() const;
  void RequestBanner();
  void RequestInterstitial();
  const ProductListing& Listing() const { return product ? *product : ProductListing::Test(); }
};

}  // namespace Waystrike
