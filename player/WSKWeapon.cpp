// Fields of a weapon.
#include "player/WSKWeapon.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/ui/Sprite.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

void WSKWeapon::Describe(Engine::TypeBuilder<WSKWeapon>& type) {
  type.Field("projectile", &WSKWeapon::projectile)
      .Field("weaponName", &WSKWeapon::weaponName)
      .Field("hitRange", &WSKWeapon::hitRange)
      .Field("damage", &WSKWeapon::damage)
      .Field("recoil", &WSKWeapon::recoil)
      .Field("ammo", &WSKWeapon::ammo)
      .Field("ammoCount", &WSKWeapon::ammoCount)
      .Field("autoFire", &WSKWeapon::autoFire)
      .Field("fireRate", &WSKWeapon::fireRate)
      .Field("fireRateCount", &WSKWeapon::fireRateCount)
      .Field("pelletsPerShot", &WSKWeapon::pelletsPerShot)
      .Field("shotSpread", &WSKWeapon::shotSpread)
      .Field("ammoIcon", &WSKWeapon::ammoIcon)
      .Field("ammoIconWidth", &WSKWeapon::ammoIconWidth)
      .Field("ammoShootAnimation", &WSKWeapon::ammoShootAnimation)
      .Field("ammoReloadAnimation", &WSKWeapon::ammoReloadAnimation)
      .Field("soundShoot", &WSKWeapon::soundShoot)
      .Field("soundEmpty", &WSKWeapon::soundEmpty)
      .Field("soundReload", &WSKWeapon::soundReload)
      .Field("crosshair", &WSKWeapon::crosshair);
}
WAYSTRIKE_REGISTER(WSKWeapon)

}  // namespace Waystrike
