// What a player's inventory reads of an item in one of its slots. The slots hold pickups
// (`items`, a list of `WSKPickup` references in the level format); `WSKPickup` implements this
// interface, so the player reaches its items without including the items layer.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Object;
class Sprite;
}  // namespace Waystrike::Engine

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKPickup)

namespace Waystrike {

class InventoryItem {
 public:
  /// The item a slot holds, or null when the slot is empty or its pickup is gone.
  static InventoryItem* In(const Engine::Ref<WSKPickup>& slot) { return Engine::InterfaceOf<InventoryItem>(slot); }

  /// The picture shown in the inventory.
  virtual const Engine::AssetRef<Engine::Sprite>& ItemIcon() const = 0;
  /// The template copied at the player's position and rotation when the item is used, or null.
  virtual Engine::Object* ThrowablePickup() const = 0;
  /// Health restored when the item is used; 0 for none.
  virtual int HealthPickup() const = 0;

 protected:
  ~InventoryItem() = default;
};

}  // namespace Waystrike
