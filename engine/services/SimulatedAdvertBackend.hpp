// Adverts without a network: a load completes after a set delay on a background thread, as an
// SDK's would, and a shown advert is a placeholder that the front end draws over the game
// until the player closes it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <optional>
#include <thread>

#include "engine/services/AdvertBackend.hpp"

namespace Waystrike::Engine {

class SimulatedAdvertBackend : public AdvertBackend {
 public:
  /// What the front end draws while a full-screen advert shows.
  struct Placeholder {
    AdvertKind kind = AdvertKind::Interstitial;
    std::string unitId;
  };

  /// A zero delay completes loads at the next frame end without a thread, deterministically.
  explicit SimulatedAdvertBackend(std::chrono::milliseconds loadDelay = {}, Reward reward = {"reward", 1});
  ~SimulatedAdvertBackend() override;

  /// Called on the main thread when a full-screen advert shows; the front end then calls
  /// CloseShown() when the player dismisses it. Without a presenter adverts close at once.
  void SetPresenter(std::function<void(const Placeholder&)> presenter) { presenter_ = std::move(presenter); }
  bool IsShowing() const { return shown_.has_value(); }
  /// Ends the advert on show: a rewarded one earns its reward, then it closes.
  void CloseShown();

  void Load(const AdvertTicket& ticket) override;
  void Show(const AdvertTicket& ticket) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct PendingLoad {
    Clock::time_point due;
    AdvertTicket ticket;
  };
  void Work();

  std::chrono::milliseconds delay_;
  Reward reward_;
  std::function<void(const Placeholder&)> presenter_;
  std::optional<AdvertTicket> shown_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<PendingLoad> pending_;
  bool stopping_ = false;
  std::thread worker_;  // started by the first delayed load
};

}  // namespace Waystrike::Engine
