// Adverts: loads that complete or fail, is-loaded and show, the rewarded events delivered on the
// main thread at the end of a frame, banners, destroyed adverts, and the simulated network.
#include "engine/services/AdvertService.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/Log.hpp"
#include "engine/services/ManualAdvertBackend.hpp"
#include "engine/services/SimulatedAdvertBackend.hpp"
#include "tests/support/TraceRecorder.hpp"
#include "tests/support/WebBuild.hpp"

namespace Waystrike::Engine {
namespace {

// Drives adverts through the service against two backends: one that answers only when the test
// tells it to, and a simulated network that answers by itself. Whatever a backend answers is held
// until the world steps, so the tests follow one pattern: call, answer, step, then check state and
// events. The service is an extension of the world and owns its backend; the tests keep only a
// plain pointer or reference to it.
constexpr float kFrame = 1.0f / 60;

/// Each event of a rewarded advert as "name" or "name: detail", with the thread it came on.
struct EventJournal {
  // The handlers capture this journal by pointer, so it must neither move nor be destroyed while
  // events can still be delivered to it.
  void Attach(RewardedAd& advert) {
    advert.onAdLoaded.Add([this](Advert&) { Note("loaded"); });
    advert.onAdFailedToLoad.Add([this](Advert&, const AdError& error) { Note("failed to load: " + error.message); });
    advert.onAdOpening.Add([this](Advert&) { Note("opening"); });
    advert.onAdFailedToShow.Add([this](Advert&, const AdError& error) { Note("failed to show: " + error.message); });
    advert.onUserEarnedReward.Add([this](Advert&, const Reward& reward) {
      // The cast drops any fraction, so an amount of 5 reads "coins 5" in the expected lines.
      Note("reward: " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    });
    advert.onAdClosed.Add([this](Advert&) { Note("closed"); });
  }
  // Both lists grow together, so the thread at an index belongs to the line at the same index.
  void Note(std::string line) {
    lines.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;
};

using Lines = std::vector<std::string>;

/// A rewarded advert whose events go to `events`, asked to load.
std::shared_ptr<RewardedAd> LoadRewarded(AdvertService& service, EventJournal& events) {
  auto advert = service.CreateRewardedAd("unit-r");
  // Handlers are attached before the load is asked for, so no answer can come ahead of them.
  events.Attach(*advert);
  advert->LoadAd(AdRequest::Builder().Build());
  return advert;
}

class AdvertServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The switch is static and outlasts the test, which is why TearDown turns it back on. Expected
    // errors are still seen through the log capture.
    Log::SetStandardErrorEnabled(false);
    world.SetTraceSink(&trace);
    auto made = std::make_unique<ManualAdvertBackend>();
    // The pointer is taken before ownership passes to the service and stays valid only while the
    // service keeps this backend.
    backend = made.get();
    service().SetBackend(std::move(made));
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  AdvertService& service() { return world.Extension<AdvertService>(); }
  void Initialize() {
    service().Initialize([] {});
    // The step delivers the completion callback, so tests start with no answer pending from
    // initialisation.
    world.Step(kFrame);
  }
  // Turns the trace into lines such as "LoadAd interstitial"; a call that concerns no advert, such
  // as Initialize, stands alone.
  Lines Calls() const {
    Lines calls;
    for (const auto& event : trace.Named("advert call")) {
      const std::string advert = event.Text("advert");
      calls.push_back(advert.empty() ? event.Text("call") : event.Text("call") + " " + advert);
    }
    return calls;
  }

  World world;
  Testing::TraceRecorder trace;
  LogCapture log;
  ManualAdvertBackend* backend = nullptr;
  const AdRequest request = AdRequest::Builder().Build();
};

TEST_F(AdvertServiceTest, InitialisationCompletesAtTheEndOfTheFrame) {
  int completed = 0;
  service().Initialize([&] { ++completed; });
  EXPECT_TRUE(service().IsInitialized());
  // The service counts as initialised at once, but the callback waits for the frame end. The
  // second step shows that it is not called again.
  EXPECT_EQ(completed, 0);
  world.Step(kFrame);
  EXPECT_EQ(completed, 1);
  world.Step(kFrame);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdvertServiceTest, LoadBeforeInitialisationIsRefused) {
  auto advert = service().CreateInterstitial("unit-i");
  advert->LoadAd(request);
  // The refusal happens in the service layer: the backend never sees the request.
  EXPECT_TRUE(backend->Loads().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "interstitial advert 'unit-i' not loaded"));
}

TEST_F(AdvertServiceTest, InterstitialIsLoadedOnlyOnceItsLoadCompletesAndShowUsesItUp) {
  Initialize();
  auto advert = service().CreateInterstitial("unit-i");
  advert->LoadAd(request);
  ASSERT_EQ(backend->Loads().size(), 1u);
  EXPECT_EQ(backend->Loads()[0].unitId, "unit-i");
  EXPECT_FALSE(advert->IsLoaded());
  backend->CompleteLoad(*advert);
  EXPECT_FALSE(advert->IsLoaded()) << "answers wait for the end of the frame";
  world.Step(kFrame);
  EXPECT_TRUE(advert->IsLoaded());
  advert->Show();
  ASSERT_EQ(backend->Shows().size(), 1u);
  EXPECT_FALSE(advert->IsLoaded()) << "a shown advert is no longer ready";
  // IsLoaded queries are traced as well, three before the show and one after it, so adding or
  // removing such a check above changes this list.
  EXPECT_EQ(Calls(), (Lines{"Initialize", "CreateInterstitial interstitial", "LoadAd interstitial",
                            "IsLoaded interstitial", "IsLoaded interstitial", "IsLoaded interstitial",
                            "Show interstitial", "IsLoaded interstitial"}));
}

TEST_F(AdvertServiceTest, FailedLoadLeavesTheAdvertNotLoaded) {
  Initialize();
  EventJournal events;
  auto advert = LoadRewarded(service(), events);
  backend->FailLoad(*advert, "no fill");
  world.Step(kFrame);
  EXPECT_FALSE(advert->IsLoaded());
  EXPECT_EQ(events.lines, (Lines{"failed to load: no fill"}));
  // Showing an advert that is not loaded never reaches the backend. The caller learns of it
  // through an event, which again needs a step.
  advert->Show();
  world.Step(kFrame);
  EXPECT_TRUE(backend->Shows().empty());
  EXPECT_EQ(events.lines, (Lines{"failed to load: no fill", "failed to show: the advert is not loaded"}));
}

TEST_F(AdvertServiceTest, AnswerToASupersededLoadIsDropped) {
  Initialize();
  EventJournal events;
  auto advert = LoadRewarded(service(), events);
  advert->LoadAd(request);
  ASSERT_EQ(backend->Loads().size(), 2u);
  // The first request is answered after the second was made. Its failure must neither reach the
  // handlers nor undo the later success, so "loaded" is the only line.
  backend->Answer(backend->Loads()[0], AdvertEventKind::FailedToLoad, "timed out");
  backend->CompleteLoad(*advert);
  world.Step(kFrame);
  EXPECT_TRUE(advert->IsLoaded());
  EXPECT_EQ(events.lines, (Lines{"loaded"}));
}

TEST_F(AdvertServiceTest, RewardedEventsFromAnotherThreadReachHandlersOnTheMainThread) {
  WAYSTRIKE_SKIP_ON_WEB("threads");
  Initialize();
  EventJournal events;
  auto advert = LoadRewarded(service(), events);
  // Joining at once makes sure the answer is queued before the step below, so the test does not
  // depend on thread timing.
  std::thread([&] { backend->CompleteLoad(*advert); }).join();
  world.Step(kFrame);
  ASSERT_TRUE(advert->IsLoaded());
  advert->Show();
  std::thread([&] {
    backend->Open(*advert);
    backend->EarnReward(*advert, {"coins", 5});
    backend->Close(*advert);
  }).join();
  EXPECT_EQ(events.lines, (Lines{"loaded"})) << "nothing is delivered before the frame ends";
  world.Step(kFrame);
  EXPECT_EQ(events.lines, (Lines{"loaded", "opening", "reward: coins 5", "closed"}));
  // The answers came from threads that have already ended, so matching ids here mean the handlers
  // ran inside the step on the test's own thread.
  for (std::thread::id thread : events.threads) EXPECT_EQ(thread, std::this_thread::get_id());

  // The earlier show used the advert up, so the same object has to be loaded again before it can
  // be shown.
  advert->LoadAd(request);
  backend->CompleteLoad(*advert);
  world.Step(kFrame);
  advert->Show();
  backend->FailShow(*advert, "activity gone");
  world.Step(kFrame);
  EXPECT_EQ(events.lines.back(), "failed to show: activity gone");
  EXPECT_FALSE(advert->IsLoaded());
}

TEST_F(AdvertServiceTest, BannerIsOnScreenOnceLoadedUntilHiddenOrDestroyed) {
  Initialize();
  auto first = service().CreateBannerView("unit-b", AdSize::Banner, AdPosition::Top);
  EXPECT_EQ(first->Position(), AdPosition::Top);
  first->LoadAd(request);
  backend->CompleteLoad(*first);
  // The answer is in but not yet delivered. No show call follows: the step alone puts the banner
  // on screen.
  EXPECT_TRUE(service().ShownBanners().empty());
  world.Step(kFrame);
  auto second = service().CreateBannerView("unit-b", AdSize::Banner, AdPosition::Top);
  second->LoadAd(request);
  backend->CompleteLoad(*second);
  world.Step(kFrame);
  EXPECT_EQ(service().ShownBanners(), (std::vector<const BannerView*>{first.get(), second.get()}))
      << "a new banner does not remove the one before";
  second->Hide();
  // Hiding and destroying take effect at once, with no step in between, unlike the answers of a
  // backend.
  EXPECT_EQ(service().ShownBanners(), (std::vector<const BannerView*>{first.get()}));
  first->Destroy();
  EXPECT_TRUE(service().ShownBanners().empty());
}

TEST_F(AdvertServiceTest, DestroyedAdvertGetsNoEventsAndRefusesCalls) {
  Initialize();
  EventJournal events;
  auto advert = LoadRewarded(service(), events);
  backend->CompleteLoad(*advert);
  // The load has already been answered but not delivered, so the step must drop an event that was
  // waiting when its advert was destroyed.
  advert->Destroy();
  world.Step(kFrame);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_TRUE(advert->IsDestroyed());
  advert->LoadAd(request);
  // The single load is the one made by the helper; the call after destruction adds none.
  EXPECT_EQ(backend->Loads().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "rewarded advert 'unit-r': LoadAd after it was destroyed"));
}

class SimulatedAdvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service = &world.Extension<AdvertService>();
    // Initialisation comes before Use replaces the backend, and the tests load without repeating
    // it, so the service must stay initialised across the swap.
    service->Initialize([] {});
  }
  SimulatedAdvertBackend& Use(std::chrono::milliseconds delay) {
    auto made = std::make_unique<SimulatedAdvertBackend>(delay, Reward{"coins", 3});
    // The reference is to the heap object, which stays put when its unique_ptr moves into the
    // service.
    SimulatedAdvertBackend& backend = *made;
    service->SetBackend(std::move(made));
    return backend;
  }

  World world;
  AdvertService* service = nullptr;
};

TEST_F(SimulatedAdvertTest, DelayedLoadCompletesInTheBackgroundAfterItsDelay) {
  WAYSTRIKE_SKIP_ON_WEB("threads");
  using Clock = std::chrono::steady_clock;
  constexpr auto kDelay = std::chrono::milliseconds(150);
  Use(kDelay);
  auto advert = service->CreateInterstitial("unit-i");
  // Read before the load is asked for, so the measured time cannot come out shorter than the real
  // wait.
  const Clock::time_point asked = Clock::now();
  advert->LoadAd(AdRequest::Builder().Build());
  world.Step(kFrame);
  EXPECT_FALSE(advert->IsLoaded());
  // The delay runs in real time, but the answer only arrives through a step, so the loop needs
  // both the sleep and the step. The ten-second limit makes a lost answer fail the test instead of
  // hanging it.
  while (!advert->IsLoaded() && Clock::now() - asked < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    world.Step(kFrame);
  }
  ASSERT_TRUE(advert->IsLoaded());
  // Only the lower bound is checked, since a busy machine may take much longer than 150 ms.
  EXPECT_GE(Clock::now() - asked, kDelay);
}

TEST_F(SimulatedAdvertTest, WithoutDelayALoadCompletesAtTheFrameEnd) {
  Use({});
  EventJournal events;
  auto advert = LoadRewarded(*service, events);
  // Even with no delay the answer waits for the frame end, so callers see the same order as with a
  // slow network.
  EXPECT_FALSE(advert->IsLoaded());
  world.Step(kFrame);
  EXPECT_TRUE(advert->IsLoaded());
  EXPECT_EQ(events.lines, (Lines{"loaded"}));
  advert->Show();
  world.Step(kFrame);
  EXPECT_EQ(events.lines, (Lines{"loaded", "opening", "reward: coins 3", "closed"}))
      << "without a presenter the advert closes at once";
}

TEST_F(SimulatedAdvertTest, PresenterShowsThePlaceholderUntilTheFrontEndClosesIt) {
  SimulatedAdvertBackend& backend = Use({});
  std::vector<SimulatedAdvertBackend::Placeholder> shown;
  backend.SetPresenter([&](const SimulatedAdvertBackend::Placeholder& placeholder) { shown.push_back(placeholder); });
  auto advert = service->CreateInterstitial("unit-i");
  EventJournal events;
  // The journal's own Attach accepts rewarded adverts only, so the interstitial's two events are
  // noted by hand.
  advert->onAdOpening.Add([&](Advert&) { events.Note("opening"); });
  advert->onAdClosed.Add([&](Advert&) { events.Note("closed"); });
  advert->LoadAd(AdRequest::Builder().Build());
  world.Step(kFrame);
  advert->Show();
  // The presenter is called within Show itself, before any step, while the opening event still
  // waits for the frame end.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, AdvertKind::Interstitial);
  EXPECT_EQ(shown[0].unitId, "unit-i");
  world.Step(kFrame);
  // A presenter keeps the placeholder up across frames; the closed event comes only after
  // CloseShown and another step.
  EXPECT_TRUE(backend.IsShowing());
  EXPECT_EQ(events.lines, (Lines{"opening"}));
  backend.CloseShown();
  world.Step(kFrame);
  EXPECT_FALSE(backend.IsShowing());
  EXPECT_EQ(events.lines, (Lines{"opening", "closed"}));
}

}  // namespace
}  // namespace Waystrike::Engine
