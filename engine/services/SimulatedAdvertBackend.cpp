/*
 * Plays the part of an advert SDK: a load is reported as loaded at once or after a delay, and a
 * shown advert is reported as opening and later as closed. Delayed loads queue in pending_ under
 * mutex_, and a single worker thread reports them. The advert on show lives in shown_, which the
 * mutex does not cover, so Show and CloseShown belong on one thread.
 */
#include "engine/services/SimulatedAdvertBackend.hpp"

#include <algorithm>

namespace Waystrike::Engine {

SimulatedAdvertBackend::SimulatedAdvertBackend(std::chrono::milliseconds loadDelay, Reward reward)
    : delay_(loadDelay), reward_(std::move(reward)) {}

SimulatedAdvertBackend::~SimulatedAdvertBackend() {
  {
    // The flag changes under the lock, so the worker cannot test it, miss the notify and then
    // sleep on. Loads still pending are dropped unreported.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SimulatedAdvertBackend::Load(const AdvertTicket& ticket) {
  if (delay_ <= std::chrono::milliseconds::zero()) {
    Report({ticket, AdvertEventKind::Loaded, {}, {}});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({Clock::now() + delay_, ticket});
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  }
  wake_.notify_all();
}

void SimulatedAdvertBackend::Show(const AdvertTicket& ticket) {
  // Only one advert covers the screen; one shown over it replaces it unclosed, as a new
  // activity would.
  shown_ = ticket;
  Report({ticket, AdvertEventKind::Opening, {}, {}});
  if (presenter_) presenter_({ticket.kind, ticket.unitId});
  else CloseShown();
}

void SimulatedAdvertBackend::CloseShown() {
  if (!shown_) return;
  if (shown_->kind == AdvertKind::Rewarded) Report({*shown_, AdvertEventKind::EarnedReward, {}, reward_});
  Report({*shown_, AdvertEventKind::Closed, {}, {}});
  shown_.reset();
}

void SimulatedAdvertBackend::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const Clock::time_point now = Clock::now();
    std::erase_if(pending_, [&](const PendingLoad& load) {
      if (load.due > now) return false;
      // Runs with mutex_ held, so nothing Report calls on this thread may re-enter a delayed Load.
      Report({load.ticket, AdvertEventKind::Loaded, {}, {}});
      return true;
    });
    if (pending_.empty()) {
      wake_.wait(lock);
    } else {
      const auto next = std::min_element(pending_.begin(), pending_.end(),
                                         [](const PendingLoad& a, const PendingLoad& b) { return a.due < b.due; });
      wake_.wait_until(lock, next->due);
    }
  }
}

}  // namespace Waystrike::Engine
