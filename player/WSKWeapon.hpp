// One weapon's configuration and ammunition. A player works on its own copy of each slot's
// weapon, so the designer's weapon object never changes.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class AnimationClip;
class AudioClip;
class Sprite;
}  // namespace Waystrike::Engine

WAYSTRIKE_DECLARE_COMPONENT(Waystrike, WSKProjectile)

namespace Waystrike {

class WSKWeapon : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKWeapon, Engine::Component);

  /// Template; when set, shots launch it instead of hitting at once.
  Engine::Ref<WSKProjectile> projectile;
  std::string weaponName = "Blaster";
  float hitRange = 20;  ///< units
  float damage = 1;     ///< per pellet
  Engine::Vector2 recoil{1, 3};  ///< interface pixels: largest sideways kick, upward kick
  int ammo = 10;                 ///< bullets in a full load
  int ammoCount = 0;             ///< bullets left
  bool autoFire = false;
  /// A player aiming with a pointing device reloads by pulling the trigger off the screen, as
  /// light guns do; keyboards, pads and mice never aim off it.
  bool reloadOffScreen = true;
  float fireRate = 0;       ///< least seconds between two shots
  float fireRateCount = 0;  ///< seconds since the last shot or weapon change
  int pelletsPerShot = 1;
  float shotSpread = 0;  ///< 0..0.3
  /// One bullet's icon; it also identifies the weapon when one is picked up.
  Engine::AssetRef<Engine::Sprite> ammoIcon;
  float ammoIconWidth = 0;
  Engine::AssetRef<Engine::AnimationClip> ammoShootAnimation;
  Engine::AssetRef<Engine::AnimationClip> ammoReloadAnimation;
  Engine::AssetRef<Engine::AudioClip> soundShoot;
  Engine::AssetRef<Engine::AudioClip> soundEmpty;
  Engine::AssetRef<Engine::AudioClip> soundReload;
  Engine::AssetRef<Engine::Sprite> crosshair;  ///< crosshair shape while selected

  /// The designer's weapon that a player's copy was made from; a designer's weapon is its own.
  const WSKWeapon* Original() const { return original_ ? original_.Get() : this; }
  /// Marks this weapon as a player's copy of `original`.
  void CopiedFrom(WSKWeapon& original) { original_ = &original; }

 private:
  Engine::Ref<WSKWeapon> original_;  ///< not a field: a copy's own, never copied or dumped
};

}  // namespace Waystrike
