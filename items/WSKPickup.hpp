// An item lying in the level (weapon, health, throwable or bonus). It hides at level load
// unless it lies there from the start, and a waypoint switches it on. Picked up, a weapon goes
// to the player's weapon slots, anything else to an item slot or, with none free, takes effect
// at once; then the bonus, the effect, and the pickup switches itself off.
#pragma once

#include "engine/scene/Component.hpp"
#include "interface/GameControl.hpp"
#include "interface/InventoryItem.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class WSKPlayer;
class WSKWeapon;

class WSKPickup : public Engine::Component, public InventoryItem {
  WAYSTRIKE_COMPONENT(WSKPickup, Engine::Component);

  // Shared by every pickup; a destroyed target reads as unset and is looked up again.
  static inline Engine::Ref<WSKGameController> gameController;
  static inline Engine::Ref<Engine::Object> cameraObject;

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Ref<WSKWeapon> weaponPickup;
  int healthPickup = 0;
  Engine::Ref<Engine::Object> throwablePickup;  ///< template released at the player
  Engine::AssetRef<Engine::Sprite> itemIcon;
  Engine::Ref<Engine::Object> pickupEffect;  ///< template
  int bonus = 0;
  /// Lies in the level from the start; otherwise hidden until a waypoint switches it on.
  bool isSpawned = false;
  bool lookAtCamera = false;  ///< for flat item pictures
  bool isPickedup = false;

  void OnCreated() override;
  void Start() override;
  void OnFrame() override;

  /// The "Pickup" message; acts on the first request only.
  void Pickup(WSKPlayer* player);

  const Engine::AssetRef<Engine::Sprite>& ItemIcon() const override { return itemIcon; }
  Engine::Object* ThrowablePickup() const override { return throwablePickup.Get(); }
  int HealthPickup() const override { return healthPickup; }

 private:
  /// A full inventory: the throwable is released at the player, the health given at once.
  void TakeEffect(WSKPlayer& player);
  /// Player 2 when it lives and is weaker than the picking player, else player 1; the picking
  /// player in a level without a controller.
  WSKPlayer& HealthReceiver(WSKPlayer& picker);
};

}  // namespace Waystrike
