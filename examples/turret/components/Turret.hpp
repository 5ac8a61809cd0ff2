// A turret: turns toward its target no faster than `turnSpeed` and, while it faces the target
// within `aimTolerance` and stands within `range`, fires a copy of its projectile every
// `fireInterval` seconds at it. A level's action "Silence" stops it for good.
#pragma once

#include "waystrike/engine/scene/Component.hpp"
#include "waystrike/targets/WSKProjectile.hpp"

namespace Turret {

class Turret : public Waystrike::Engine::Component {
  WAYSTRIKE_COMPONENT(Turret, Waystrike::Engine::Component);

  Waystrike::Engine::Ref<Waystrike::Engine::Object> target;       ///< what it aims at (the player's head)
  Waystrike::Engine::Ref<Waystrike::Engine::Object> muzzle;       ///< where shots leave; the turret itself when unset
  Waystrike::Engine::Ref<Waystrike::WSKProjectile> projectile;  ///< the template copied at every shot
  float turnSpeed = 90;     ///< degrees a second
  float aimTolerance = 5;   ///< degrees off the target at which it still fires
  float range = 30;         ///< units
  float fireInterval = 1.5f;  ///< seconds between shots
  int shotsFired = 0;       ///< read by dumps and tests
  bool silenced = false;

  void Start() override;
  void OnFrame() override;
  /// Stops firing (a level's action, "call": "Silence").
  void Silence();
  /// Fires while not silenced, one shot each interval that finds the target in its sights.
  Waystrike::Engine::Routine FireAtWill();

 private:
  bool InSights() const;
  void Fire();
};

}  // namespace Turret
