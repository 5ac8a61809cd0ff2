// Fields of a weapon.
#include "player/WSKWeapon.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/ui/Sprite.hpp"

namespace Waystrike {

// Registers a weapon's configuration together with its running counters, ammoCount and
// fireRateCount; the private original_ stays out, so a copy gets that link only through
// CopiedFrom, which WSKPlayer::SetWeapon calls right after making the copy, and until then
// Original() answers with the weapon itself.
void WSKWeapon::Describe(Engine::TypeBuilder<WSKWeapon>& type) {
  type.WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_FIELD(weaponName)
      .WAYSTRIKE_FIELD(hitRange)
      .WAYSTRIKE_FIELD(damage)
      .WAYSTRIKE_FIELD(recoil)
      .WAYSTRIKE_FIELD(ammo)
      .WAYSTRIKE_FIELD(ammoCount)
      .WAYSTRIKE_FIELD(autoFire)
      .WAYSTRIKE_FIELD(fireRate)
      .WAYSTRIKE_FIELD(fireRateCount)
      .WAYSTRIKE_FIELD(pelletsPerShot)
      .WAYSTRIKE_FIELD(shotSpread)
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
