/*
 * Keeps adverts alive by id and passes the backend's answers to them once a frame. Backend threads
 * only append to a locked queue; EndFrame empties it and runs the handlers on its own thread. Each
 * answer carries the advert's id and load number, which decide whether it still applies.
 * Initialize sends its own completion through the same queue, so it arrives in order with the
 * rest.
 */
#include "engine/services/AdvertService.hpp"

#include <algorithm>
#include <utility>

#include "engine/services/SimulatedAdvertBackend.hpp"

namespace Waystrike::Engine {

std::string_view ToString(AdvertKind kind) {
  switch (kind) {
    case AdvertKind::Banner: return "banner";
    case AdvertKind::Interstitial: return "interstitial";
    case AdvertKind::Rewarded: return "rewarded";
  }
  return "banner";
}

void AdvertOutcomes::Post(AdvertOutcome outcome) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(outcome));
}

// Swaps in an empty queue under the lock, so handlers later run without holding it and may post
// again.
std::vector<AdvertOutcome> AdvertOutcomes::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(queue_, {});
}

AdvertService::AdvertService(World& world) : world_(world) {
  SetBackend(std::make_unique<SimulatedAdvertBackend>());
}

AdvertService::~AdvertService() = default;

// The previous backend is destroyed by the assignment; the new one needs the queue attached before
// it can report.
void AdvertService::SetBackend(std::unique_ptr<AdvertBackend> backend) {
  backend_ = std::move(backend);
  backend_->Attach(outcomes_);
}

void AdvertService::Initialize(std::function<void()> onComplete) {
  TraceCall(nullptr, "Initialize");
  initialized_ = true;
  // Pushed even when empty, so that callbacks and Initialized outcomes stay paired one to one,
  // first in, first out.
  initializing_.push_back(std::move(onComplete));
  Post({{}, AdvertEventKind::Initialized, {}, {}});
}

std::shared_ptr<BannerView> AdvertService::CreateBannerView(std::string unitId, AdSize size, AdPosition position) {
  return Keep(new BannerView(*this, std::move(unitId), nextId_++, size, position), "CreateBannerView");
}

std::shared_ptr<InterstitialAd> AdvertService::CreateInterstitial(std::string unitId) {
  return Keep(new InterstitialAd(*this, std::move(unitId), nextId_++), "CreateInterstitial");
}

std::shared_ptr<RewardedAd> AdvertService::CreateRewardedAd(std::string unitId) {
  return Keep(new RewardedAd(*this, std::move(unitId), nextId_++), "CreateRewardedAd");
}

// Takes ownership of a freshly made advert. The map's share keeps it alive after the caller drops
// theirs, until Forget erases the entry.
template <class T>
std::shared_ptr<T> AdvertService::Keep(T* advert, std::string_view call) {
  std::shared_ptr<T> kept(advert);
  adverts_[advert->Ticket().advert] = kept;
  TraceCall(&advert->Ticket(), call);
  return kept;
}

std::vector<const BannerView*> AdvertService::ShownBanners() const {
  std::vector<const BannerView*> shown;
  for (const auto& [id, advert] : adverts_) {
    auto* banner = dynamic_cast<const BannerView*>(advert.get());
    if (banner != nullptr && banner->IsShown()) shown.push_back(banner);
  }
  return shown;
}

bool AdvertService::FullScreenShowing() const {
  return std::any_of(adverts_.begin(), adverts_.end(),
                     [](const auto& entry) { return entry.second->state_ == Advert::State::Showing; });
}

void AdvertService::EndFrame() {
  // Works on the batch taken now; an outcome posted by a handler waits for the next EndFrame.
  for (const AdvertOutcome& outcome : outcomes_.Take()) {
    if (outcome.event == AdvertEventKind::Initialized) {
      std::function<void()> done = std::move(initializing_.front());
      initializing_.pop_front();
      if (done) done();
      continue;
    }
    auto found = adverts_.find(outcome.ticket.advert);
    // The advert may have been destroyed, or loaded again, since the backend was asked.
    if (found == adverts_.end() || outcome.ticket.load != found->second->Ticket().load) continue;
    std::shared_ptr<Advert> advert = found->second;  // a handler may destroy it
    advert->Deliver(outcome);
  }
}

void AdvertService::TraceCall(const AdvertTicket* advert, std::string_view call, const TraceFields& extra) const {
  if (!world_.Tracing()) return;
  TraceFields fields{{"call", std::string(call)}};
  if (advert != nullptr) {
    fields.emplace_back("advert", std::string(ToString(advert->kind)));
    fields.emplace_back("unit", advert->unitId);
  }
  fields.insert(fields.end(), extra.begin(), extra.end());
  world_.Trace("advert call", fields);
}

}  // namespace Waystrike::Engine
