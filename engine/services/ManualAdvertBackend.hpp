// Adverts answered by hand, for tests: the backend only records what it was asked, and the
// test decides when (and from which thread) loads complete or fail and which events fire.
#pragma once

#include "engine/services/Advert.hpp"

namespace Waystrike::Engine {

class ManualAdvertBackend : public AdvertBackend {
 public:
  /// Every load and show asked for, oldest first.
  const std::vector<AdvertTicket>& Loads() const { return loads_; }
  const std::vector<AdvertTicket>& Shows() const { return shows_; }

  /// Answers for the advert's latest load or show; they reach its handlers at the next frame end.
  void CompleteLoad(const Advert& advert) { Answer(advert, AdvertEventKind::Loaded); }
  void FailLoad(const Advert& advert, std::string message) {
    Answer(advert, AdvertEventKind::FailedToLoad, std::move(message));
  }
  void Open(const Advert& advert) { Answer(advert, AdvertEventKind::Opening); }
  void FailShow(const Advert& advert, std::string message) {
    Answer(advert, AdvertEventKind::FailedToShow, std::move(message));
  }
  void EarnReward(const Advert& advert, Reward reward) {
    Answer(advert, AdvertEventKind::EarnedReward, {}, std::move(reward));
  }
  void Close(const Advert& advert) { Answer(advert, AdvertEventKind::Closed); }
  /// Any answer for any ticket, also for a load that a newer one has since superseded.
  void Answer(const AdvertTicket& ticket, AdvertEventKind event, std::string message = {}, Reward reward = {}) {
    Report({ticket, event, std::move(message), std::move(reward)});
  }

  void Load(const AdvertTicket& ticket) override { loads_.push_back(ticket); }
  void Show(const AdvertTicket& ticket) override { shows_.push_back(ticket); }

 private:
  void Answer(const Advert& advert, AdvertEventKind event, std::string message = {}, Reward reward = {}) {
    Answer(advert.Ticket(), event, std::move(message), std::move(reward));
  }

  std::vector<AdvertTicket> loads_;
  std::vector<AdvertTicket> shows_;
};

}  // namespace Waystrike::Engine
