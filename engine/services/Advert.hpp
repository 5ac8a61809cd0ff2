// Advert objects as game code holds them: a banner view, an interstitial and a rewarded advert,
// each with the calls and events of a mobile advertising SDK. Events reach their handlers on
// the main thread at the end of a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/AdvertBackend.hpp"

namespace Waystrike::Engine {

class Advert;
class AdvertService;

/// An advert request: the default one carries no keywords and no extras.
struct AdRequest {
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

/// The standard banner size (320×50 points).
enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

struct AdError {
  std::string message;
};

/// Handlers called in the order they were added, with the advert that raised the event.
template <class... Args>
class AdvertEvent {
 public:
  using Handler = std::function<void(Advert& sender, const Args&... args)>;
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Fire(Advert& sender, const Args&... args) const {
    // A handler may add handlers; those wait for the next event.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) handlers_[i](sender, args...);
  }

 private:
  std::vector<Handler> handlers_;
};

class Advert {
 public:
  virtual ~Advert() = default;
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  AdvertKind Kind() const { return ticket_.kind; }
  const std::string& UnitId() const { return ticket_.unitId; }
  /// This advert and its current load, as the backend knows them.
  const AdvertTicket& Ticket() const { return ticket_; }

  /// Starts loading in the background and returns at once; a new load supersedes one in progress.
  void LoadAd(const AdRequest& request);
  /// True when the advert can be shown now.
  bool IsLoaded() const;
  /// Removes the advert (a banner from the screen); later events are dropped.
  void Destroy();
  bool IsDestroyed() const { return state_ == State::Destroyed; }

  AdvertEvent<> onAdLoaded;
  AdvertEvent<AdError> onAdFailedToLoad;

 protected:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };

  Advert(AdvertService& service, AdvertKind kind, std::string unitId, std::uint64_t id);
  /// Applies an outcome meant for this advert's current load.
  virtual void Deliver(const AdvertOutcome& outcome);
  /// Traces the call; false (with an error log) when the advert was destroyed.
  bool Call(std::string_view call) const;

  AdvertService& service_;
  State state_ = State::Idle;

 private:
  friend class AdvertService;
  AdvertTicket ticket_;
};

class BannerView : public Advert {
 public:
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  /// A banner is on screen once loaded, unless hidden.
  void Show();
  void Hide();
  bool IsShown() const { return shown_ && state_ == State::Loaded; }

 private:
  friend class AdvertService;
  BannerView(AdvertService& service, std::string unitId, std::uint64_t id, AdSize size, AdPosition position);

  AdSize size_;
  AdPosition position_;
  bool shown_ = true;
};

/// An advert that covers the game while it shows.
class FullScreenAdvert : public Advert {
 public:
  /// Shows a loaded advert over the game; one that is not loaded fails to show.
  void Show();

  AdvertEvent<> onAdOpening;
  AdvertEvent<AdError> onAdFailedToShow;
  AdvertEvent<> onAdClosed;

 protected:
  using Advert::Advert;
  void Deliver(const AdvertOutcome& outcome) override;
};

class InterstitialAd : public FullScreenAdvert {
 private:
  friend class AdvertService;
  InterstitialAd(AdvertService& service, std::string unitId, std::uint64_t id)
      : FullScreenAdvert(service, AdvertKind::Interstitial, std::move(unitId), id) {}
};

class RewardedAd : public FullScreenAdvert {
 public:
  AdvertEvent<Reward> onUserEarnedReward;

 private:
  friend class AdvertService;
  RewardedAd(AdvertService& service, std::string unitId, std::uint64_t id)
      : FullScreenAdvert(service, AdvertKind::Rewarded, std::move(unitId), id) {}
  void Deliver(const AdvertOutcome& outcome) override;
};

}  // namespace Waystrike::Engine
