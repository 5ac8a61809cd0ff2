// A player's item slots: storing a picked item in the first free slot, moving the selection to
// the next stored item, and using the selected one. It works on the player's `items` and
// `itemIndex` (the level's fields), and shows the selection under the player's interface.
#pragma once

#include <string_view>

#include "interface/InventoryItem.hpp"

namespace Waystrike {

class WSKPlayer;

class Inventory {
 public:
  explicit Inventory(WSKPlayer& player) : player_(player) {}

  /// Stores `pickup` in the first empty slot and selects it; false, storing nothing, when no
  /// slot is free (`itemIndex` is then the number of slots, so the next search starts at 0).
  bool PickupItem(const Engine::Ref<WSKPickup>& pickup);
  /// Selects the first stored item after the current slot and shows it. From the last slot
  /// (or after a refused pickup) every slot from 0 is searched; otherwise, when nothing is
  /// stored after the current slot, the selection wraps to slot 0 only if slot 0 holds an item,
  /// else it ends with none (-1), even with items before the current slot. Never hides the icon.
  void NextItem();
  /// Hides the icon, then releases the selected item's throwable at the player, gives its
  /// health, empties its slot and selects the next stored item.
  void UseItem();

 private:
  int SlotCount() const;
  /// The item in `slot`, or null when the slot is empty.
  InventoryItem* ItemIn(int slot) const;
  void Show(const InventoryItem& item, int slot) const;
  Engine::Object* InterfaceChild(std::string_view path) const;

  WSKPlayer& player_;
};

}  // namespace Waystrike
