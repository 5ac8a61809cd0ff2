// Flight of projectiles, and their strikes: on the player or the player's cover for enemy
// projectiles, on the first collider of the path for player projectiles.
#include "targets/WSKProjectile.hpp"

#include "engine/physics/Physics.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/ShotStrike.hpp"
#include "targets/TargetPlayer.hpp"
#include "targets/WSKDestroyable.hpp"

namespace Waystrike {

using namespace Engine;

// The move comes before the strike test each frame, because the path test needs both the position
// the move started from and the one it reached. Which strike applies is decided anew every frame
// by comparing currentTarget with the object of the shared targetPlayer. Either strike ends in
// Finish, which leaves the effect and removes the projectile.
void WSKProjectile::Describe(TypeBuilder<WSKProjectile>& type) {
  type.WAYSTRIKE_FIELD(currentTarget)
      .WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(previousPosition)
      .WAYSTRIKE_FIELD(speedRange)
      .Note({"Least and most of the flight speed drawn at start", "scene units per second", 0})
      .WAYSTRIKE_FIELD(speed)
      .WAYSTRIKE_FIELD(throwUpwards)
      .WAYSTRIKE_FIELD(gravityModifier)
      .Note({"Share of the scene's gravity on an upward throw: 0 none, 1 full", "", 0})
      .WAYSTRIKE_FIELD(hitArea)
      .WAYSTRIKE_FIELD(damage)
      .Note({"Enemy projectiles: health taken from the player or the cover", "", 0})
      .WAYSTRIKE_FIELD(hurtEffect)
      .WAYSTRIKE_FIELD(hitEffect)
      .WAYSTRIKE_FIELD(shotByPlayer);
}
WAYSTRIKE_REGISTER(WSKProjectile)

void WSKProjectile::Start() {
  World& world = GetWorld();
  thisTransform = &GetObject();
  previousPosition = GetObject().Position();
  if (!targetPlayer) targetPlayer = FindTargetPlayer(gameController, world);
  GameControl::Of(gameController, world);
  // The draw replaces whatever speed held before; the default range of 100 to 100 gives 100.
  speed = world.GetRandom().Range(speedRange.x, speedRange.y);
}

void WSKProjectile::OnFrame() {
  Fly(GetWorld().GetTime().DeltaTime());
  WSKPlayer* player = targetPlayer.Get();
  // Without a player to compare with, the projectile takes the path test, whatever its
  // currentTarget.
  if (player != nullptr && currentTarget == &player->GetObject()) {
    if (Reaches(*player)) StrikePlayer(*player);
  } else {
    StrikeOnPath();
  }
}

void WSKProjectile::Fly(float deltaTime) {
  Object& shell = GetObject();
  previousPosition = shell.Position();
  // One move of both steps: a pose is set once a frame.
  const Quaternion rotation = shell.Rotation();
  const Vector3 forward = previousPosition + Math::Forward(rotation) * (speed * deltaTime);
  shell.SetPosition(forward + Math::Up(rotation) * (throwUpwards * deltaTime));
  // Changed after the move, so this frame flew at the old rate. With a gravity of -10, a modifier
  // of 0.5 and a frame of 0.1 s, an upward 4 becomes 3.5. The rotation stays as it was while the
  // path bends.
  throwUpwards += GetWorld().Extension<Physics>().Gravity().y * gravityModifier * deltaTime;
}

bool WSKProjectile::Reaches(const WSKPlayer& player) const {
  const Vector3 position = GetObject().Position();
  if (glm::distance(position, player.GetObject().Position()) < hitArea) return true;
  const Object* head = player.playerHead.Get();
  return head != nullptr && glm::distance(position, head->Position()) < hitArea;
}

void WSKProjectile::StrikePlayer(WSKPlayer& player) {
  GameControl* control = GameControl::Of(gameController, GetWorld());
  // Cover takes the whole strike: no player loses health and no hurt effect is shown.
  if (WSKHittable* cover = player.hidingObject.Get()) {
    cover->HitObject(*this);
    if (auto* destroyable = cover->GetObject().GetComponent<WSKDestroyable>()) destroyable->ChangeHealth(-damage);
  } else {
    // While hurtTimeCount is above zero the health is spared, but the hurt effect still shows.
    if (player.hurtTimeCount <= 0) {
      WSKPlayer* player2 = control ? control->Player(2) : nullptr;
      // The player with more health is hurt, and a tie goes to player 2: at 5 and 5 player 2 loses
      // health, at 5 and 4 the player passed in does.
      WSKPlayer& victim = player2 != nullptr && player2->health >= player.health ? *player2 : player;
      victim.ChangeHealth(-damage);
    }
    if (control != nullptr) control->HurtEffect(hurtEffect);
  }
  Finish();
}

void WSKProjectile::StrikeOnPath() {
  // At 100 units per second and 60 frames a second one step is about 1.67 units, so the whole
  // segment is tested; the new position alone could lie beyond a thin collider.
  const std::optional<RayHit> hit = GetWorld().Extension<Physics>().Linecast(previousPosition, GetObject().Position());
  if (!hit) return;
  WSKPlayer* shooter = shotByPlayer.Get();
  // The weapon in hand when the projectile strikes, not when it left; without a shooter or a
  // weapon, the damage the launcher gave the projectile.
  const WSKWeapon* weapon = shooter ? shooter->SelectedWeapon() : nullptr;
  const float shotDamage = weapon ? weapon->damage : static_cast<float>(damage);
  const bool scored = StrikeCollider(*hit, shotDamage, shooter, HitterTiming::AfterEachDamage);
  Finish();
  if (scored && shooter != nullptr) shooter->hitCount += 1;
}

void WSKProjectile::Finish() {
  const Object& shell = GetObject();
  if (const Object* effect = hitEffect.Get()) GetWorld().Instantiate(*effect, shell.Position(), shell.Rotation());
  GetWorld().Destroy(GetObject());
}

}  // namespace Waystrike
