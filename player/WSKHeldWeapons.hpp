// The model in the player's hand: of a list of weapon and model pairs, shows the model of the
// player's selected weapon and hides the others. Placed on an object that stays switched on
// (the camera), so that it can switch its models on again. At each of the player's shots it
// copies its muzzle flash onto the shown model's "Muzzle" child (or the model itself).
#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "types/HeldModel.hpp"

namespace Waystrike {

class WSKPlayer;

class WSKHeldWeapons : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKHeldWeapons, Engine::Component);

  Engine::Ref<WSKPlayer> player;
  std::vector<Types::HeldModel> models;
  /// Template copied at the muzzle for every shot; it removes itself (WSKRemoveAfterTime).
  Engine::Ref<Engine::Object> muzzleFlash;

  void OnFrame() override;

 private:
  /// Whether `pair` names the selected weapon (or the designer's weapon it is a copy of).
  static bool Holds(const Types::HeldModel& pair, const WSKWeapon* selected);
  bool Changed(const WSKWeapon* selected) const;
  void Show(WSKWeapon* selected);
  /// Copies the muzzle flash onto the shown model when the player has shot since last frame.
  void Flash(const WSKPlayer& holder);

  Engine::Ref<WSKWeapon> shown_;  ///< the selection the models show
  bool showing_ = false;          ///< false until the first frame with a player
  bool showsWeapon_ = false;      ///< a weapon was selected (it may be gone since)
  float shots_ = -1;              ///< the player's shots at the last frame; -1 before the first
};

}  // namespace Waystrike
