// An item lying in the level (weapon, health, throwable or bonus). It hides at level load
// unless it lies there from the start, and a waypoint switches it on.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class WSKGameController;
class WSKWeapon;

class WSKPickup : public Engine::Component {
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
};

}  // namespace Waystrike
