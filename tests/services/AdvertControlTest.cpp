// The advert controller: start-up requests with the product's unit identifiers, show-or-request
// on demand, banners, a second controller, and the rewarded advert's log lines.
#include <gtest/gtest.h>

#include "engine/services/AdvertService.hpp"
#include "engine/services/ManualAdvertBackend.hpp"
#include "services/GoogleAllAds.hpp"
#include "tests/services/ServiceWorld.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;
using Lines = std::vector<std::string>;

// Tests drive the controller through `backend`: they finish, fail or close adverts by hand, step a
// frame, then compare the traced calls or the captured log lines.
class AdvertControlTest : public ServiceWorld {
 protected:
  void SetUp() override {
    auto made = std::make_unique<ManualAdvertBackend>();
    // The raw pointer is taken before the move, since the service owns the backend afterwards. It
    // is valid only while the service keeps this backend.
    backend = made.get();
    world.Extension<AdvertService>().SetBackend(std::move(made));
    product->name = "game";
    product->bannerUnitId = "unit-b";
    product->interstitialUnitId = "unit-i";
    product->rewardedUnitId = "unit-r";
  }
  /// A controller on an object of its own, started.
  GoogleAllAds& MakeController() {
    auto& adverts = world.CreateObject("Adverts").AddComponent<GoogleAllAds>();
    adverts.product = product;
    // The controller makes its start-up requests during this frame, not when it is added. That is
    // why setting `product` after AddComponent is still early enough for "unit-r" and the others
    // to be used.
    Frames(1);
    return adverts;
  }
  /// Advert calls as "Call kind unit" since the last Take.
  Lines TakeCalls() {
    Lines calls;
    const auto events = trace.Named("advert call");
    // The trace is never cleared; `seen_` remembers how many events were already handed out. If 7
    // were taken and the trace now holds 9, only events 7 and 8 are returned.
    for (std::size_t i = seen_; i < events.size(); ++i) {
      const std::string advert = events[i].Text("advert");
      // A call about no particular advert is written bare, as "Initialize"; one about an advert
      // also gets its kind and unit, as "LoadAd banner unit-b".
      calls.push_back(advert.empty() ? events[i].Text("call")
                                     : events[i].Text("call") + " " + advert + " " + events[i].Text("unit"));
    }
    seen_ = events.size();
    return calls;
  }
  // Unlike TakeCalls, this starts from the beginning of the log each time, so an expected list
  // must hold every information line of the whole test so far.
  Lines Information() const {
    Lines lines;
    for (const auto& line : log.Lines()) {
      if (line.level == LogLevel::Information) lines.push_back(line.text);
    }
    return lines;
  }

  ManualAdvertBackend* backend = nullptr;
  AssetRef<ProductListing> product = std::make_shared<ProductListing>();

 private:
  std::size_t seen_ = 0;
};

TEST_F(AdvertControlTest, StartUpInitialisesAndAsksForOneAdvertOfEachKind) {
  GoogleAllAds& adverts = MakeController();
  EXPECT_EQ(GoogleAllAds::Instance.Get(), &adverts);
  // Comparing whole vectors fixes the order as well as the set of calls: rewarded first, then
  // interstitial, then banner, each created before it is loaded.
  EXPECT_EQ(TakeCalls(), (Lines{"Initialize", "CreateRewardedAd rewarded unit-r", "LoadAd rewarded unit-r",
                                "CreateInterstitial interstitial unit-i", "LoadAd interstitial unit-i",
                                "CreateBannerView banner unit-b", "LoadAd banner unit-b"}));
  EXPECT_EQ(adverts.bannerView->Position(), AdPosition::Top);
  EXPECT_EQ(adverts.bannerView->Size(), AdSize::Banner);
}

TEST_F(AdvertControlTest, WithoutAProductTheTestUnitsAreAskedFor) {
  auto& adverts = world.CreateObject("Adverts").AddComponent<GoogleAllAds>();
  Frames(1);
  EXPECT_EQ(adverts.bannerView->UnitId(), ProductListing::Test().bannerUnitId);
  EXPECT_EQ(adverts.interstitial->UnitId(), "TEST-INTERSTITIAL-UNIT-ID");
  EXPECT_EQ(adverts.rewardedAd->UnitId(), "TEST-REWARDED-UNIT-ID");
}

TEST_F(AdvertControlTest, AnInterstitialIsShownWhenLoadedAndOtherwiseAskedForAgain) {
  GoogleAllAds& adverts = MakeController();
  // Throws away the start-up calls so that the next comparison holds only what the button call
  // causes.
  TakeCalls();
  adverts.InterstitialAdPlz();
  EXPECT_EQ(TakeCalls(), (Lines{"IsLoaded interstitial unit-i", "CreateInterstitial interstitial unit-i",
                                "LoadAd interstitial unit-i"}))
      << "the start-up request had not finished: replaced, nothing shown";
  const auto first = adverts.interstitial;
  adverts.InterstitialAdPlz();
  EXPECT_NE(adverts.interstitial, first) << "a second call while none is loaded replaces the request again";
  // Reads `adverts.interstitial` afresh, because the two calls above replaced the request;
  // completing an earlier one would leave the current one unloaded.
  backend->CompleteLoad(*adverts.interstitial);
  Frames(1);
  TakeCalls();
  adverts.InterstitialAdPlz();
  EXPECT_EQ(TakeCalls(), (Lines{"IsLoaded interstitial unit-i", "Show interstitial unit-i"}));
  ASSERT_EQ(backend->Shows().size(), 1u);
  adverts.InterstitialAdPlz();
  EXPECT_EQ(TakeCalls().back(), "LoadAd interstitial unit-i") << "after a show the next call prepares another";
}

TEST_F(AdvertControlTest, EachBannerRequestAddsABannerAndHideDestroysTheCurrentOne) {
  GoogleAllAds& adverts = MakeController();
  backend->CompleteLoad(*adverts.bannerView);
  // Remembered because the next request puts a newer banner in `bannerView`, after which the
  // controller's field no longer leads to this one.
  const auto first = adverts.bannerView;
  adverts.ShowBannerAdPlz();
  backend->CompleteLoad(*adverts.bannerView);
  Frames(1);
  EXPECT_EQ(world.Extension<AdvertService>().ShownBanners().size(), 2u);
  adverts.HideBanner();
  // The second call meets a banner that is already destroyed. It must neither fall back to the
  // first banner nor log an error, so one of the two stays shown.
  adverts.HideBanner();
  EXPECT_TRUE(adverts.bannerView->IsDestroyed());
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_EQ(world.Extension<AdvertService>().ShownBanners().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "hiding twice is quiet";
}

TEST_F(AdvertControlTest, TheRewardedAdvertOnlyLogs) {
  GoogleAllAds& adverts = MakeController();
  adverts.ShowRewardedAdPlz();  // not loaded yet: asked for again
  backend->FailLoad(*adverts.rewardedAd, "no fill");
  Frames(1);
  EXPECT_TRUE(Information().empty()) << "a failed load is not logged";
  // The failed advert does not count as loaded, so this call asks for a new one, and that new one
  // is what the next line completes.
  adverts.ShowRewardedAdPlz();
  backend->CompleteLoad(*adverts.rewardedAd);
  Frames(1);
  adverts.ShowRewardedAdPlz();
  // The backend plays the user's part here: open, earn, close. The amount of 5 coins leaves no
  // mark in the log, which only says that the advert was completed.
  backend->Open(*adverts.rewardedAd);
  backend->EarnReward(*adverts.rewardedAd, {"coins", 5});
  backend->Close(*adverts.rewardedAd);
  Frames(1);
  adverts.rewardedAd->Show();  // no longer loaded: it fails to show
  Frames(1);
  EXPECT_EQ(Information(), (Lines{"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                                  "Ad Completed Successfully", "HandleRewardedAdClosed event received",
                                  "HandleRewardedAdFailedToShow event received with message: the advert is not loaded"}));
}

TEST_F(AdvertControlTest, HandlersOutliveTheirController) {
  GoogleAllAds& adverts = MakeController();
  // Copied out first, since `adverts` must not be used once its object is destroyed. The load then
  // finishes after the controller has gone, and the handler still logs.
  const auto rewarded = adverts.rewardedAd;
  world.Destroy(adverts.GetObject());
  Frames(1);
  backend->CompleteLoad(*rewarded);
  Frames(1);
  EXPECT_EQ(Information(), (Lines{"HandleRewardedAdLoaded event received"}));
}

TEST_F(AdvertControlTest, TheControllerOfAReloadedSceneTakesOverAndTheFirstStays) {
  // Each load runs this function and so adds one more controller; three loads leave three roots,
  // since the earlier ones are kept.
  world.RegisterScene("Menu", [this](World& w) { w.CreateObject("Adverts").AddComponent<GoogleAllAds>().product = product; });
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  Frames(1);
  GoogleAllAds* first = GoogleAllAds::Instance.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  Frames(1);
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  EXPECT_EQ(world.Roots().size(), 3u) << "every controller survives scene loads";
  // No frame has run since the third load, so Instance must already be taken over during the load
  // itself, not at the first step.
  GoogleAllAds* last = GoogleAllAds::Instance.Get();
  EXPECT_NE(last, first);
  EXPECT_EQ(&last->GetObject(), world.Roots().back());
  EXPECT_FALSE(first->bannerView->IsDestroyed());
}

}  // namespace
}  // namespace Waystrike::Testing
