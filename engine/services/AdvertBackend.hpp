// The contract between the advertising service and what serves the adverts (a simulated
// network, a test's hand): the backend is asked on the main thread and answers later, from
// any thread, through the service's outcome queue.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

enum class AdvertKind { Banner, Interstitial, Rewarded };

std::string_view ToString(AdvertKind kind);

/// What a backend knows of an advert it loads or shows.
struct AdvertTicket {
  std::uint64_t advert = 0;  // the advert's id in its service
  std::uint32_t load = 0;    // which load of the advert; a newer load supersedes older answers
  AdvertKind kind = AdvertKind::Banner;
  std::string unitId;
};

/// What a rewarded advert gives.
struct Reward {
  std::string type;
  double amount = 0;
};

enum class AdvertEventKind { Initialized, Loaded, FailedToLoad, Opening, FailedToShow, Closed, EarnedReward };

struct AdvertOutcome {
  AdvertTicket ticket;
  AdvertEventKind event = AdvertEventKind::Loaded;
  std::string message;  // why a load or a show failed
  Reward reward;
};

/// Outcomes waiting for the main thread; safe to post from any thread.
class AdvertOutcomes {
 public:
  void Post(AdvertOutcome outcome);
  /// Everything posted so far, oldest first.
  std::vector<AdvertOutcome> Take();

 private:
  std::mutex mutex_;
  std::vector<AdvertOutcome> queue_;
};

class AdvertBackend {
 public:
  virtual ~AdvertBackend() = default;
  /// Called by the service before any other call.
  void Attach(AdvertOutcomes& outcomes) { outcomes_ = &outcomes; }
  /// Starts loading; answers Loaded or FailedToLoad later.
  virtual void Load(const AdvertTicket& ticket) = 0;
  /// Shows a loaded full-screen advert; answers Opening, then (rewarded) EarnedReward and Closed,
  /// or FailedToShow.
  virtual void Show(const AdvertTicket& ticket) = 0;

 protected:
  void Report(AdvertOutcome outcome) const { outcomes_->Post(std::move(outcome)); }

 private:
  AdvertOutcomes* outcomes_ = nullptr;
};

}  // namespace Waystrike::Engine
