// The turret's aim and fire.
#include "components/Turret.hpp"

#include "waystrike/engine/math/Math.hpp"
#include "waystrike/engine/scene/World.hpp"

namespace Turret {

using namespace Waystrike::Engine;

void Turret::Describe(TypeBuilder<Turret>& type) {
  type.WAYSTRIKE_FIELD(target)
      .WAYSTRIKE_FIELD(muzzle)
      .WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_FIELD(turnSpeed)
      .WAYSTRIKE_FIELD(aimTolerance)
      .WAYSTRIKE_FIELD(range)
      .WAYSTRIKE_FIELD(fireInterval)
      .WAYSTRIKE_FIELD(shotsFired)
      .WAYSTRIKE_FIELD(silenced)
      .WAYSTRIKE_OPERATION(Silence)
      .WAYSTRIKE_ROUTINE(FireAtWill)
      .Rule([](const Turret& turret, RuleReport& report) {
        // The interval is the only wait in FireAtWill's loop, so the loop depends on it being
        // positive.
        if (turret.fireInterval <= 0) report.Add("fireInterval", "must be above 0 seconds");
        if (!turret.projectile) report.AddNote("projectile", "no projectile: the turret only turns");
      });
}
WAYSTRIKE_REGISTER(Turret)

void Turret::Start() { StartRoutine(FireAtWill()); }

void Turret::OnFrame() {
  const Object* aim = target.Get();
  // Silencing stops the turning as well as the shots; the turret keeps its last rotation.
  if (aim == nullptr || silenced) return;
  Object& self = GetObject();
  const Vector3 toward = aim->Position() - self.Position();
  // At zero distance there is no direction to look in, so the rotation is left alone.
  if (glm::length(toward) <= 0) return;
  const Quaternion wanted = Math::LookRotation(toward);
  // Frame time makes the limit per second: at 90 degrees a second, a 0.02 second frame allows 1.8
  // degrees.
  self.SetRotation(Math::RotateTowards(self.Rotation(), wanted, turnSpeed * GetWorld().GetTime().DeltaTime()));
}

void Turret::Silence() { silenced = true; }

// Waits before each attempt, so the first shot comes no sooner than one interval after Start. An
// attempt that finds the target out of sights is not retried until another full interval has
// passed. Silence can be called during the wait, hence the second test of silenced.
Routine Turret::FireAtWill() {
  while (!silenced) {
    co_await Wait::ScaledSeconds(fireInterval);
    if (!silenced && InSights()) Fire();
  }
}

bool Turret::InSights() const {
  const Object* aim = target.Get();
  if (aim == nullptr) return false;
  const Object& self = GetObject();
  const Vector3 toward = aim->Position() - self.Position();
  // Both limits are inclusive: by default a target exactly 30 units away still counts.
  return glm::length(toward) <= range && Math::Angle(self.Forward(), toward) <= aimTolerance;
}

void Turret::Fire() {
  ++shotsFired;
  const Waystrike::WSKProjectile* shell = projectile.Get();
  if (shell == nullptr) return;
  const Object& from = muzzle ? *muzzle.Get() : GetObject();
  Waystrike::WSKProjectile& shot = GetWorld().Instantiate(*shell, from.Position(), from.Rotation());
  shot.currentTarget = target.Get();
}

}  // namespace Turret
