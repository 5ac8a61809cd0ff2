// The advertising SDK as game code sees it: initialise, make banner, interstitial and rewarded
// adverts, and receive their events on the main thread at the end of each frame. Every call
// is traced as an "advert call". Adverts live until destroyed, as the SDK's native ones do.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/scene/World.hpp"
#include "engine/services/Advert.hpp"

namespace Waystrike::Engine {

class AdvertService : public WorldExtension {
 public:
  /// Starts with the simulated backend without delay: loads complete at the end of the frame,
  /// which keeps headless runs repeatable.
  explicit AdvertService(World& world);
  ~AdvertService() override;

  /// Replaces the backend; call it before adverts are made.
  void SetBackend(std::unique_ptr<AdvertBackend> backend);
  AdvertBackend& Backend() { return *backend_; }

  /// Must come before adverts are loaded; `onComplete` runs at the end of the frame.
  void Initialize(std::function<void()> onComplete);
  bool IsInitialized() const { return initialized_; }

  std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
  std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

  /// Banners on screen, oldest first (the front end draws them).
  std::vector<const BannerView*> ShownBanners() const;

  /// True from a full-screen advert's Show until its close (or its failure to show) is
  /// delivered: the advert covers the app, which stands still meanwhile.
  bool FullScreenShowing() const;
  /// Delivers the outcomes that arrived since the last frame to their adverts' handlers.
  void EndFrame() override;

 private:
  friend class Advert;
  friend class BannerView;
  friend class FullScreenAdvert;

  template <class T>
  std::shared_ptr<T> Keep(T* advert, std::string_view call);
  void TraceCall(const AdvertTicket* advert, std::string_view call, const TraceFields& extra = {}) const;
  void Post(AdvertOutcome outcome) { outcomes_.Post(std::move(outcome)); }
  void Forget(const Advert& advert) { adverts_.erase(advert.Ticket().advert); }

  World& world_;
  // Declared before the backend: a backend's threads may post until it is gone.
  AdvertOutcomes outcomes_;
  std::unique_ptr<AdvertBackend> backend_;
  bool initialized_ = false;
  std::deque<std::function<void()>> initializing_;
  std::map<std::uint64_t, std::shared_ptr<Advert>> adverts_;
  std::uint64_t nextId_ = 1;
};

}  // namespace Waystrike::Engine
