// One player's hands for the autoplay bot: from what it sees it moves that player's aim and
// presses that player's buttons (shoot, reload, hide, use item, next item, next weapon), and
// nothing else; the game reads them as it reads a person's.
#pragma once

#include <cstdint>
#include <string>

#include "app/BotAim.hpp"
#include "app/BotSight.hpp"

namespace Waystrike {
class WSKGameController;
class WSKPlayer;
}  // namespace Waystrike

namespace Waystrike::App {

class BotPlayer {
 public:
  /// `number` 1 aims with the pointer, 2 with its own axes; `branch` picks the arrow at a
  /// crossroads (its remainder by the number of the crossroads' arrows, seen or not, counted
  /// from the view's left).
  BotPlayer(int number, BotAim aim, std::uint64_t branch) : number_(number), aim_(aim), branch_(branch) {}

  /// Sets this player's input for the frame about to be stepped with `frameTime` real seconds.
  void Act(Engine::World& world, const WSKGameController& controller, const WSKPlayer& player, const BotView& view,
           float frameTime);

 private:
  /// The target to aim at, or null; keeps following the one chosen while it stays in sight.
  const BotTarget* Choose(const BotView& view, const WSKPlayer& player);
  void Steer(Engine::World& world, const WSKPlayer& player, Engine::Vector2 wanted, float frameTime);
  void Trigger(Engine::World& world, const WSKGameController& controller, const WSKPlayer& player,
               const BotTarget* target, Engine::Vector2 wanted, float frameTime);
  /// With an empty weapon: the reload button of the player's input, or on a phone its reload
  /// button on the screen.
  void Reload(Engine::World& world, const WSKGameController& controller, const WSKPlayer& player);
  void Hide(Engine::World& world, const WSKGameController& controller, const WSKPlayer& player, const BotView& view,
            float frameTime);
  void Items(Engine::World& world, const WSKPlayer& player, const BotView& view);
  /// Presses `button` for this frame only (one at a time: it is let go on the next frame).
  void Tap(Engine::World& world, const std::string& button);

  int number_;
  BotAim aim_;
  std::uint64_t branch_;
  Engine::Handle followed_;          ///< the target owner being shot at
  Engine::Handle arrow_;             ///< the arrow chosen at this crossroads
  Engine::Handle crossed_;           ///< the crossroads whose arrow was taken: its others are left alone
  Engine::Vector2 pointer_{-1, -1};  ///< player 1's pointer, before the first frame nowhere
  bool shootHeld_ = false;
  float hidden_ = 0;      ///< seconds the bot has wanted cover; 0 when out
  float threatened_ = 0;  ///< seconds a projectile has been on its way
  std::string tapped_;    ///< the button tapped last frame, let go this frame
  bool letGo_ = false;    ///< a tap was let go this frame, so no new one starts
};

}  // namespace Waystrike::App
