// The players' buttons in the frame loop: fire-rate counters, triggers and manual reloading, items
// and weapon change. Shots and pick-ups go on to the controller's Shoot and PickUpItem.
#pragma once

#include <string>

#include "core/ControllerPart.hpp"

namespace Waystrike {

class WSKPlayer;

class PlayerInput : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// Counts the time since the last shot up to the weapon's fire rate.
  void AdvanceFireRate(WSKPlayer& player);
  /// The shoot and reload buttons of both players; on a phone, a touch on the right half of the
  /// screen belongs to player 2, and with fingers each player's own finger shoots for it.
  void HandleShooting(WSKPlayer& player1);
  /// Whether a player aims with a pointing device (whose shots the mouse over a button keeps
  /// back only for players without one).
  bool AnyPointingDevice() const;
  /// The item buttons of both players, and weapon change.
  void ItemAndWeaponInput(WSKPlayer& player1);

 private:
  /// Whether the player's aim (a device's, else the mouse pointer) rests on the interface.
  bool OverInterface(const WSKPlayer& player) const;
  /// `pressed`: the trigger went down this frame; `held`: it is down.
  void TriggerInput(WSKPlayer& player, bool pressed, bool held, const std::string& reload);
};

}  // namespace Waystrike
