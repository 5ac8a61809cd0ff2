// A player's weapon slots: selecting a slot (making the slot's private copy on first use),
// reloading, moving to the next loaded weapon and refilling on a pickup, with the ammunition
// grid, crosshair and inventory icons that show the selected weapon. It works on the player's
// `weapons`, `weaponIndex`, `ammoGrid` and `ammoIndex` (the level's fields).
#pragma once

#include <string_view>

namespace Waystrike {

class WSKPlayer;
class WSKWeapon;

class WeaponSlots {
 public:
  explicit WeaponSlots(WSKPlayer& player) : player_(player) {}

  /// Selects a slot, making the slot's private copy on first use, and lays out its icons.
  void Select(int slot);
  /// Moves to the next loaded weapon above the current slot, or back to the default one.
  void Next();
  void Reload(bool refillAmmo);
  /// Refills and selects the slot whose weapon has the same ammunition icon.
  void Pickup(WSKWeapon* weapon);
  /// The weapon of the selected slot, or null.
  WSKWeapon* Selected() const;

 private:
  void ShowAmmoIcons(const WSKWeapon& weapon);
  void ShowInventoryIcon(std::string_view path, const WSKWeapon& weapon);
  void RefreshReloadButton();

  WSKPlayer& player_;
};

}  // namespace Waystrike
