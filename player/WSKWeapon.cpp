// Fields of a weapon.
#include "player/WSKWeapon.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/ui/Sprite.hpp"

namespace Waystrike {

// A Note belongs to the field registered just before it, so the two must move together. Its
// closing numbers are limits: 0 and 0.3 for shotSpread, a least value of 1 for pelletsPerShot.
// `original_` is not registered; WeaponSlots::Select sets it through CopiedFrom right after making
// a copy. ammoCount and fireRateCount are running state: Select fills the first on a new copy and
// zeroes the second at every selection. ammoIcon must differ between weapon kinds, because Pickup
// matches slots by it.
void WSKWeapon::Describe(Engine::TypeBuilder<WSKWeapon>& type) {
  type.WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_FIELD(weaponName)
      .WAYSTRIKE_FIELD(hitRange)
      .Note({"Reach of an instant hit; a projectile weapon gives it to its projectile as the hit area", "scene units", 0})
      .WAYSTRIKE_FIELD(damage)
      .Note({"Damage of one pellet", "", 0})
      .WAYSTRIKE_FIELD(recoil)
      .Note({"Kick of a shot: x the largest sideways either way, y upward", "interface pixels", 0})
      .WAYSTRIKE_FIELD(ammo)
      .Note({"Bullets in a full load", "", 0})
      .WAYSTRIKE_FIELD(ammoCount)
      .WAYSTRIKE_FIELD(autoFire)
      .WAYSTRIKE_FIELD(reloadOffScreen)
      .Note({"A pointing device's trigger pulled off the screen reloads instead of firing"})
      .WAYSTRIKE_FIELD(fireRate)
      .Note({"Least time between two shots", "seconds", 0})
      .WAYSTRIKE_FIELD(fireRateCount)
      .WAYSTRIKE_FIELD(pelletsPerShot)
      .Note({"Rays cast by one shot", "", 1})
      .WAYSTRIKE_FIELD(shotSpread)
      .Note({"Random deviation of each pellet", "", 0, 0.3})
      .WAYSTRIKE_FIELD(ammoIcon)
      .WAYSTRIKE_FIELD(ammoIconWidth)
      .WAYSTRIKE_FIELD(ammoShootAnimation)
      .WAYSTRIKE_FIELD(ammoReloadAnimation)
      .WAYSTRIKE_FIELD(soundShoot)
      .WAYSTRIKE_FIELD(soundEmpty)
      .WAYSTRIKE_FIELD(soundReload)
      .WAYSTRIKE_FIELD(crosshair);
}
WAYSTRIKE_REGISTER(WSKWeapon)

}  // namespace Waystrike
