// One player: health, score and death, the on-screen interface, input button names, the
// aiming state, weapon slots (player/WeaponSlots) and item slots (player/Inventory).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"
#include "interface/GameControl.hpp"
#include "player/DeadBody.hpp"
#include "player/Inventory.hpp"
#include "player/WeaponSlots.hpp"

namespace Waystrike::Engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace Waystrike::Engine

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKHittable)

namespace Waystrike {

class WSKWeapon;

class WSKPlayer : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPlayer, Engine::Component);

  Engine::Ref<WSKGameController> gameController;  ///< reached through GameControl
  int health = 10;  ///< the configured value is also the maximum
  int healthMax = 0;
  int score = 0;
  Engine::Ref<Engine::Text> scoreText;
  bool isDead = false;
  Engine::Ref<Engine::Object> playerHead;  ///< usually the camera; enemies aim at it
  Engine::Ref<Engine::Object> playerInterface;
  Engine::Ref<Engine::Object> crosshair;
  Engine::Ref<Engine::Object> healthGrid;  ///< one icon per point of healthMax
  Engine::Ref<Engine::Object> deadMessage;
  Engine::Ref<Engine::Object> ammoGrid;    ///< one icon per bullet of a full load
  Engine::Ref<Engine::Button> reloadObject;
  Engine::Ref<Engine::Button> inventoryWeaponsObject;
  Engine::Ref<Engine::Button> inventoryItemsObject;
  float crosshairSpeed = 1000;  ///< screen pixels per second at full deflection
  std::string shootButton = "Fire1";
  std::string reloadButton = "Fire2";
  std::string hideButton = "Fire3";
  std::string useItemButton = "UseItem";
  std::string nextItemButton = "NextItem";
  std::string nextWeaponButton = "Mouse ScrollWheel";
  bool usingMouse = false;
  Engine::Vector3 aimPosition{0, 0, 0};      ///< screen pixels; z stays 0
  bool aimOutside = false;                   ///< a pointing device points past the screen's edge
  Engine::Vector2 freeLookDirection{0, 0};   ///< degrees
  Engine::Vector3 currentRecoil{0, 0, 0};    ///< screen pixels
  float hurtTime = 1;                        ///< seconds of the hurt interval
  float hurtTimeCount = 1;                   ///< damage again once it is 0 or below
  Engine::AssetRef<Engine::AudioClip> soundHurt;
  Engine::AssetRef<Engine::AudioClip> soundHit;
  bool autoHide = false;
  Engine::Ref<WSKHittable> hidingObject;  ///< the cover in use; empty when not hiding
  std::vector<Engine::Ref<WSKWeapon>> weapons;  ///< slot 0 is the default weapon
  int weaponIndex = 0;
  Engine::Ref<Engine::Object> weaponMuzzle;
  std::vector<Engine::Ref<WSKPickup>> items;
  int itemIndex = -1;
  Engine::Ref<WSKWeapon> currentWeapon;  ///< deprecated
  Engine::Ref<WSKWeapon> defaultWeapon;  ///< deprecated
  float hitCount = 0;
  float shotCount = 0;
  int index = 0;
  int ammoIndex = 0;

  void OnCreated() override;
  void Start() override;
  void OnFrame() override;

  /// Builds one health icon per point of healthMax.
  void SetHealth();
  void ChangeHealth(int changeValue);
  void ChangeScore(int changeValue);
  void Die();

  /// The weapon slots (`weapons`, `weaponIndex`, `ammoGrid`): see player/WeaponSlots.hpp.
  void SetWeapon(int setValue) { weaponSlots_.Select(setValue); }
  void NextWeapon() { weaponSlots_.Next(); }
  void Reload(bool refillAmmo) { weaponSlots_.Reload(refillAmmo); }
  void PickupWeapon(WSKWeapon* weapon) { weaponSlots_.Pickup(weapon); }
  WSKWeapon* SelectedWeapon() const { return weaponSlots_.Selected(); }
  /// The image of the crosshair, or null.
  Engine::Image* CrosshairImage() const;

  /// The item slots (`items`, `itemIndex`): see player/Inventory.hpp.
  bool PickupItem(const Engine::Ref<WSKPickup>& pickup) { return inventory_.PickupItem(pickup); }
  void NextItem() { inventory_.NextItem(); }
  void UseItem() { inventory_.UseItem(); }

 /// Finds the interface root and crosshair when they are not set (start-up steps 2 and 3).
  /// Safe to call again; the controller calls it first when it starts before the player.
  void BindInterface();
  /// The controller this player reports to, or null.
  GameControl* Control() const { return Engine::InterfaceOf<GameControl>(gameController); }

 private:
  Engine::Object* InterfaceChild(std::string_view path) const;

  WeaponSlots weaponSlots_{*this};
  Inventory inventory_{*this};
  DeadBody deadBody_;
};

}  // namespace Waystrike
