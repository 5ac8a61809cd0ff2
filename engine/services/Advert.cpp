/*
 * Runs an advert through its states, from load to show to close. Public calls pass through `Call`,
 * which refuses them once the advert is destroyed, and requests go to the service's backend with
 * the advert's ticket. Results come back through `Deliver`, which moves the state and fires the
 * matching event; each subclass handles its own outcomes and hands the rest to its base.
 */
#include "engine/services/Advert.hpp"

#include "engine/base/Log.hpp"
#include "engine/services/AdvertService.hpp"

namespace Waystrike::Engine {

Advert::Advert(AdvertService& service, AdvertKind kind, std::string unitId, std::uint64_t id)
    : service_(service), ticket_{id, 0, kind, std::move(unitId)} {}

void Advert::LoadAd(const AdRequest&) {
  if (!Call("LoadAd")) return;
  if (!service_.IsInitialized()) {
    Log::Error("{} advert '{}' not loaded: the advertising service is not initialised", ToString(Kind()), UnitId());
    return;
  }
  ++ticket_.load;
  state_ = State::Loading;
  service_.backend_->Load(ticket_);
}

// Skips `Call`, so asking a destroyed advert logs no error and simply gives false.
bool Advert::IsLoaded() const {
  const bool loaded = state_ == State::Loaded;
  service_.TraceCall(&ticket_, "IsLoaded", {{"loaded", loaded}});
  return loaded;
}

void Advert::Destroy() {
  if (!Call("Destroy")) return;
  state_ = State::Destroyed;
  service_.Forget(*this);
}

bool Advert::Call(std::string_view call) const {
  // Traced before the check, so refused calls appear in the trace too.
  service_.TraceCall(&ticket_, call);
  if (state_ != State::Destroyed) return true;
  Log::Error("{} advert '{}': {} after it was destroyed", ToString(Kind()), UnitId(), call);
  return false;
}

void Advert::Deliver(const AdvertOutcome& outcome) {
  if (state_ != State::Loading) return;
  if (outcome.event == AdvertEventKind::Loaded) {
    // The state changes before the event fires, so a handler can call `Show` at once.
    state_ = State::Loaded;
    onAdLoaded.Fire(*this);
  } else if (outcome.event == AdvertEventKind::FailedToLoad) {
    state_ = State::Idle;
    onAdFailedToLoad.Fire(*this, AdError{outcome.message});
  }
}

BannerView::BannerView(AdvertService& service, std::string unitId, std::uint64_t id, AdSize size,
                       AdPosition position)
    : Advert(service, AdvertKind::Banner, std::move(unitId), id), size_(size), position_(position) {}

void BannerView::Show() {
  if (Call("Show")) shown_ = true;
}

void BannerView::Hide() {
  if (Call("Hide")) shown_ = false;
}

void FullScreenAdvert::Show() {
  if (!Call("Show")) return;
  if (state_ != State::Loaded) {
    // `state_` is left alone: a `Show` made while Loading is refused, yet that load can still end
    // in Loaded.
    service_.Post({Ticket(), AdvertEventKind::FailedToShow, "the advert is not loaded", {}});
    return;
  }
  state_ = State::Showing;
  service_.backend_->Show(Ticket());
}

void FullScreenAdvert::Deliver(const AdvertOutcome& outcome) {
  switch (outcome.event) {
    case AdvertEventKind::Opening:
      if (state_ == State::Showing) onAdOpening.Fire(*this);
      break;
    case AdvertEventKind::FailedToShow:
      // Also for a show refused before it reached the backend.
      if (state_ == State::Showing) state_ = State::Idle;
      onAdFailedToShow.Fire(*this, AdError{outcome.message});
      break;
    case AdvertEventKind::Closed:
      if (state_ != State::Showing) break;
      // Idle is set first, so a handler that calls `LoadAd` keeps its new Loading state.
      state_ = State::Idle;
      onAdClosed.Fire(*this);
      break;
    default:
      Advert::Deliver(outcome);
  }
}

void RewardedAd::Deliver(const AdvertOutcome& outcome) {
  if (outcome.event != AdvertEventKind::EarnedReward) return FullScreenAdvert::Deliver(outcome);
  // A reward must arrive before Closed, which leaves Showing; a later one is dropped.
  if (state_ == State::Showing) onUserEarnedReward.Fire(*this, outcome.reward);
}

}  // namespace Waystrike::Engine
