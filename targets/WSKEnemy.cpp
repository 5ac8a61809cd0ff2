// Enemy set-up: hiding at load, the shared look-ups, and the death report.
#include "targets/WSKEnemy.hpp"

#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKAttackType.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

using namespace Engine;

void WSKEnemy::Describe(TypeBuilder<WSKEnemy>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(enemyBody)
      .WAYSTRIKE_FIELD(enemyHead)
      .WAYSTRIKE_FIELD(muzzles)
      .WAYSTRIKE_FIELD(muzzleIndex)
      .WAYSTRIKE_FIELD(isSpawned)
      .WAYSTRIKE_FIELD(lastPosition)
      .WAYSTRIKE_FIELD(spawnEffect)
      .WAYSTRIKE_FIELD(attackDelayRange)
      .WAYSTRIKE_FIELD(attackDelayCount)
      .WAYSTRIKE_FIELD(attackTypes)
      .WAYSTRIKE_FIELD(currentAttack)
      .WAYSTRIKE_FIELD(isAttacking)
      .WAYSTRIKE_FIELD(randomAttackType)
      .WAYSTRIKE_FIELD(index)
      .WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_OPERATION(EnemyDead);
}
WAYSTRIKE_REGISTER(WSKEnemy)

void WSKEnemy::OnCreated() {
  if (!isSpawned) GetObject().SetActive(false);
}

void WSKEnemy::Start() {
  World& world = GetWorld();
  GameControl::Of(gameController, world);
  thisTransform = &GetObject();
  if (!playerObject) {
    playerObject = world.FindFirst<WSKPlayer>();
    playerTransform = playerObject ? &playerObject->GetObject() : nullptr;
  }
  // The spawn routine shows the effect of an enemy it switches on; this one is for an enemy in
  // play from the start, so that no enemy appears with two.
  if (const Object* effect = spawnEffect.Get(); effect != nullptr && isSpawned) {
    world.Instantiate(*effect, GetObject().Position(), GetObject().Rotation());
  }
  attackDelayCount = world.GetRandom().Range(attackDelayRange.x, attackDelayRange.y);
}

void WSKEnemy::EnemyDead() {
  // Looked up here too: an enemy may die before its first frame has started it.
  if (GameControl* control = GameControl::Of(gameController, GetWorld())) control->EnemyKilled();
}

}  // namespace Waystrike
