// Shots through a player's aim point.
#include "core/Shooting.hpp"

#include "core/ItemPickup.hpp"
#include "core/WSKGameController.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "player/IconRow.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/ShotStrike.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

/// How far a projectile weapon looks for the point it aims at, units.
constexpr float kProjectileAimRange = 10000;
/// How long a shot shakes the shooter's device.
constexpr float kRecoilSeconds = 0.08f;

}  // namespace

void Shooting::Shoot(WSKPlayer* player) {
  // The frame loop reads buttons while paused; a shot then would strike a frozen scene.
  if (player == nullptr || player->isDead || controller_.isPaused) return;
  WSKWeapon* weapon = player->SelectedWeapon();
  if (weapon == nullptr || weapon->fireRateCount < weapon->fireRate) return;
  // From here the attempt counts for the fire rate, even with an empty weapon.
  weapon->fireRateCount = 0;
  if (weapon->ammoCount >= 1) Fire(*player, *weapon);
  if (weapon->ammoCount > 0) return;
  if (controller_.gameCanvas) {
    if (Button* reload = player->reloadObject.Get()) reload->GetObject().SetActive(true);
  }
  PlaySound(weapon->soundEmpty);
}

void Shooting::Fire(WSKPlayer& player, WSKWeapon& weapon) {
  --weapon.ammoCount;
  player.shotCount += 1;
  ShowSpentBullet(player, weapon);
  KickCrosshair(player);
  bool hit = false;
  if (const Camera* camera = Camera::Main(controller_.GetWorld())) {
    for (int pellet = 0; pellet < weapon.pelletsPerShot; ++pellet) {
      // Every pellet is cast and sends its own messages, whether or not an earlier one hit.
      if (FirePellet(player, weapon, *camera)) hit = true;
    }
  }
  if (hit) player.hitCount += 1;
  AddRecoil(player, weapon);
  PlaySound(weapon.soundShoot);
  World& world = controller_.GetWorld();
  if (controller_.isMobile) world.Extension<Platform>().Vibrate(15);
  // Recoil in the hand: a gun's solenoid or rumble, or the pad's motors.
  world.Extension<PointerDevices>().Rumble(&player == controller_.player2Object.Get() ? 2 : 1, kRecoilSeconds);
}

void Shooting::ShowSpentBullet(const WSKPlayer& player, const WSKWeapon& weapon) {
  const Object* grid = player.ammoGrid.Get();
  // The icon of the bullet just fired: number ammoCount, counted after the shot. It looks
  // spent whether or not a clip plays.
  IconRow::Turn(grid, IconRow::kAmmoIcon, weapon.ammoCount, weapon.ammoCount + 1, false);
  if (!controller_.gameCanvas || !weapon.ammoShootAnimation) return;
  IconRow::Play(grid, IconRow::kAmmoIcon, weapon.ammoCount, weapon.ammoShootAnimation->name);
}

void Shooting::KickCrosshair(const WSKPlayer& player) {
  const Object* crosshair = player.crosshair.Get();
  auto* clips = crosshair ? crosshair->GetComponent<ClipPlayer>() : nullptr;
  if (clips == nullptr) return;
  // On a phone the crosshair shows from a shot until the weapon is ready again.
  if (controller_.isMobile) {
    if (Image* image = player.CrosshairImage()) image->SetEnabled(true);
  }
  clips->Stop();
  clips->Play();
}

bool Shooting::FirePellet(WSKPlayer& player, const WSKWeapon& weapon, const Camera& camera) {
  World& world = controller_.GetWorld();
  Ray ray = camera.ScreenPointToRay(player.aimPosition);
  Random& random = world.GetRandom();
  const float spread = weapon.shotSpread;
  const float a = random.Range(-spread, spread);
  const float b = random.Range(-spread, spread);
  const Vector3 direction = ray.direction + Vector3(0, a, b);
  // A spread that cancels the direction exactly leaves the ray as it was.
  if (glm::length(direction) > Math::kEpsilon) ray.direction = glm::normalize(direction);
  const float range = weapon.projectile ? kProjectileAimRange : weapon.hitRange;
  const std::optional<RayHit> hit = world.Extension<Physics>().Raycast(ray, range);
  if (!hit || hit->collider == nullptr) return false;
  if (weapon.projectile) {
    LaunchProjectile(player, weapon, ray.origin, *hit);
    return false;  // the projectile counts its own hit where it lands
  }
  return StrikeCollider(*hit, weapon.damage, &player, HitterTiming::WithTheHit);
}

void Shooting::LaunchProjectile(WSKPlayer& player, const WSKWeapon& weapon, Vector3 origin, const RayHit& hit) {
  World& world = controller_.GetWorld();
  WSKProjectile& shot = world.Instantiate(*weapon.projectile, origin, Math::Identity());
  Object& object = shot.GetObject();
  if (const Object* muzzle = player.weaponMuzzle.Get()) object.SetPosition(muzzle->Position());
  shot.damage = Math::RoundHalfToEven(weapon.damage);
  shot.hitArea = weapon.hitRange;
  shot.currentTarget = &hit.collider->GetObject();
  shot.shotByPlayer = &player;
  object.FaceToward(hit.point);
}

void Shooting::AddRecoil(WSKPlayer& player, const WSKWeapon& weapon) {
  // Recoil is in interface pixels, so it grows with the canvas.
  const Object* canvas = controller_.gameCanvas.Get();
  const Vector3 scale = canvas ? canvas->LocalScale() : Vector3(1, 1, 1);
  const float sideways = weapon.recoil.x * scale.x;
  const float kick = controller_.GetWorld().GetRandom().Range(-sideways, sideways);
  player.currentRecoil += Vector3(kick, weapon.recoil.y * scale.y, 0);
}

void Shooting::PickUpItem(WSKPlayer* player) { PickUpAtAim(controller_, player); }

}  // namespace Waystrike
