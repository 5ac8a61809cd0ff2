// The item slots of a player and their icon on the player's interface.
#include "player/Inventory.hpp"

#include <algorithm>
#include <string>

#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr std::string_view kIconPath = "InventoryItems/Icon";
constexpr std::string_view kSlotLabelPath = "InventoryItems/ButtonNext/Text";

}  // namespace

int Inventory::SlotCount() const { return static_cast<int>(player_.items.size()); }

InventoryItem* Inventory::ItemIn(int slot) const { return InventoryItem::In(player_.items[slot]); }

Object* Inventory::InterfaceChild(std::string_view path) const {
  const Object* root = player_.playerInterface.Get();
  return root ? root->FindChild(path) : nullptr;
}

bool Inventory::PickupItem(const Ref<WSKPickup>& pickup) {
  // Storing nothing would report a pickup taken that no slot holds.
  if (InventoryItem::In(pickup) == nullptr) return false;
  int& slot = player_.itemIndex;  // the loop counter, as the level format keeps it
  for (slot = 0; slot < SlotCount(); ++slot) {
    if (ItemIn(slot) != nullptr) continue;
    player_.items[slot] = pickup;
    --slot;  // so that the search of NextItem starts at the new item
    NextItem();
    return true;
  }
  return false;
}

void Inventory::NextItem() {
  const int count = SlotCount();
  int& selected = player_.itemIndex;
  if (count == 0) {
    selected = -1;
    return;
  }
  const int old = selected;
  // Written without old + 1 overflowing, and starting at slot 0 from any value below a slot.
  selected = old >= count - 1 ? 0 : std::max(old + 1, 0);
  for (; selected < count; ++selected) {
    if (const InventoryItem* item = ItemIn(selected)) {
      Show(*item, selected);
      return;
    }
  }
  if (old >= count) {
    selected = old;
    return;
  }
  selected = -1;
  // Wraps to slot 0 only when it holds an item.
  if (const InventoryItem* first = ItemIn(0)) {
    selected = 0;
    Show(*first, 0);
  }
}

void Inventory::Show(const InventoryItem& item, int slot) const {
  Object* icon = InterfaceChild(kIconPath);
  if (icon == nullptr) return;
  icon->SetActive(true);
  if (auto* image = icon->GetComponent<Image>()) image->sprite = item.ItemIcon();
  const Object* label = InterfaceChild(kSlotLabelPath);
  // Counted from 1, as a player counts slots: "1" is the first, not a number of items.
  if (auto* text = label ? label->GetComponent<Text>() : nullptr) text->text = std::to_string(slot + 1);
}

void Inventory::UseItem() {
  if (Object* icon = InterfaceChild(kIconPath)) icon->SetActive(false);
  const int slot = player_.itemIndex;
  if (slot < 0 || slot >= SlotCount()) return;
  const InventoryItem* item = ItemIn(slot);
  if (item == nullptr) return;
  const Object& self = player_.GetObject();
  if (const Object* throwable = item->ThrowablePickup()) {
    player_.GetWorld().Instantiate(*throwable, self.Position(), self.Rotation());
  }
  if (const int health = item->HealthPickup(); health != 0) player_.ChangeHealth(health);
  player_.items[slot] = nullptr;
  NextItem();
}

}  // namespace Waystrike
