// Shots through a player's aim point: fire rate and ammunition, one ray per pellet from the main
// camera, instant hits told to what they struck or projectiles launched toward it, the hit count,
// recoil and the weapon's clips and sounds.
#pragma once

#include "core/ControllerPart.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {
class Camera;
struct RayHit;
}  // namespace Waystrike::Engine

namespace Waystrike {

class WSKPlayer;
class WSKWeapon;

class Shooting : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// Fires the player's selected weapon once, when it is ready.
  void Shoot(WSKPlayer* player);
  void PickUpItem(WSKPlayer* player);

 private:
  /// Spends a bullet: the shot's clips, its pellets, the hit count, recoil and sound.
  void Fire(WSKPlayer& player, WSKWeapon& weapon);
  void ShowSpentBullet(const WSKPlayer& player, const WSKWeapon& weapon);
  void KickCrosshair(const WSKPlayer& player);
  /// Casts one pellet; true when it struck a damage area.
  bool FirePellet(WSKPlayer& player, const WSKWeapon& weapon, const Engine::Camera& camera);
  void LaunchProjectile(WSKPlayer& player, const WSKWeapon& weapon, Engine::Vector3 origin,
                        const Engine::RayHit& hit);
  void AddRecoil(WSKPlayer& player, const WSKWeapon& weapon);
};

}  // namespace Waystrike
