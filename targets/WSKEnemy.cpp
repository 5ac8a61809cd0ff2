// Enemy behaviour: hiding at load, the shared look-ups, turning toward the player, attack
// timing, projectile and melee attacks, and the death report.
#include "targets/WSKEnemy.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/TargetPlayer.hpp"
#include "targets/WSKAttackType.hpp"
#include "targets/WSKFlier.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kFlightHeld = 1000;  // seconds: no new flight during a melee approach
constexpr float kFlightResumes = 1;  // seconds after a strike

/// Where the enemy looks and aims: the player's head, or the player itself.
const Object& AimOf(const WSKPlayer& player) {
  const Object* head = player.playerHead.Get();
  return head ? *head : player.GetObject();
}

/// The first animator on `object` or its switched-on parts, or null.
Animator* FirstAnimator(const Object& object) {
  if (auto* animator = object.GetComponent<Animator>()) return animator;
  for (const Object* child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (Animator* animator = FirstAnimator(*child)) return animator;
  }
  return nullptr;
}

}  // namespace

void WSKEnemy::Describe(TypeBuilder<WSKEnemy>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(enemyBody)
      .WAYSTRIKE_FIELD(enemyHead)
      .WAYSTRIKE_FIELD(attackDelayRange)
      .Note({"Least and most of the random wait before each attack", "seconds", 0})
      .WAYSTRIKE_FIELD(attackDelayCount)
      .WAYSTRIKE_FIELD(isAttacking)
      .WAYSTRIKE_FIELD(attackTypes)
      .WAYSTRIKE_FIELD(currentAttack)
      .WAYSTRIKE_FIELD(randomAttackType)
      .Note({"Pick each next attack at random instead of in list order"})
      .WAYSTRIKE_FIELD(muzzles)
      .WAYSTRIKE_FIELD(muzzleIndex)
      .WAYSTRIKE_FIELD(isSpawned)
      .Note({"In play from the start; otherwise hidden until its waypoint spawns it"})
      .WAYSTRIKE_FIELD(lastPosition)
      .WAYSTRIKE_FIELD(spawnEffect)
      .WAYSTRIKE_FIELD(index)
      .WAYSTRIKE_FIELD(projectile)
      .WAYSTRIKE_OPERATION(ExecuteAttack)
      .WAYSTRIKE_OPERATION(EnemyDead);
}
WAYSTRIKE_REGISTER(WSKEnemy)

void WSKEnemy::OnCreated() {
  // Only an enemy that enters the scene on hides; one placed switched off is created by its
  // waypoint's switch-on, and must then appear.
  if (!isSpawned && GetWorld().Publishing()) GetObject().SetActive(false);
}

void WSKEnemy::OnSwitchedOn() {
  Base::OnSwitchedOn();
  // Switching off ended the approach routine before it could clear the flag and free the flier.
  if (!isAttacking) return;
  isAttacking = false;
  if (WSKFlier* flier = Flier()) flier->moveDelayCount = kFlightResumes;
}

void WSKEnemy::Start() {
  World& world = GetWorld();
  GameControl::Of(gameController, world);
  thisTransform = &GetObject();
  if (!playerObject) {
    playerObject = FindTargetPlayer(gameController, world);
    playerTransform = playerObject ? &playerObject->GetObject() : nullptr;
  }
  // The spawn routine shows the effect of an enemy it switches on; this one is for an enemy in
  // play from the start, so that no enemy appears with two.
  if (const Object* effect = spawnEffect.Get(); effect != nullptr && isSpawned) {
    world.Instantiate(*effect, GetObject().Position(), GetObject().Rotation());
  }
  attackDelayCount = world.GetRandom().Range(attackDelayRange.x, attackDelayRange.y);
}

void WSKEnemy::OnFrame() {
  const WSKPlayer* player = playerObject.Get();
  if (player == nullptr) return;
  TurnToward(*player);
  attackDelayCount -= GetWorld().GetTime().DeltaTime();
  if (attackDelayCount <= 0 && !player->isDead && !isAttacking) StartAttack();
}

void WSKEnemy::TurnToward(const WSKPlayer& player) {
  if (Object* body = enemyBody.Get()) bodyTurn_.FaceLevelToward(*body, player.GetObject());
  if (Object* head = enemyHead.Get()) headTurn_.FaceToward(*head, AimOf(player));
}

WSKAttackType* WSKEnemy::CurrentAttack() const {
  if (currentAttack < 0 || currentAttack >= static_cast<int>(attackTypes.size())) return nullptr;
  return attackTypes[currentAttack].Get();
}

void WSKEnemy::StartAttack() {
  const WSKAttackType* attack = CurrentAttack();
  if (attack == nullptr) return;
  isAttacking = true;
  if (attack->projectile) {
    // The projectile leaves when the animation calls ExecuteAttack.
    PlayAttack(*attack);
  } else {
    StartRoutine(CloseDistance());
  }
}

Routine WSKEnemy::CloseDistance() {
  if (WSKFlier* flier = Flier()) flier->moveDelayCount = kFlightHeld;
  while (!ApproachDone()) {
    const float frame = GetWorld().GetTime().DeltaTime();
    co_await Wait::ScaledSeconds(frame);
    ApproachStep();
  }
  // The attack is read afresh: an ExecuteAttack during the approach may have moved it on.
  if (const WSKAttackType* attack = CurrentAttack()) {
    PlayAttack(*attack);
  } else {
    isAttacking = false;
  }
}

bool WSKEnemy::ApproachDone() const {
  const WSKAttackType* attack = CurrentAttack();
  const Object* target = playerTransform.Get();
  if (attack == nullptr || target == nullptr) return true;
  return glm::distance(GetObject().Position(), target->Position()) <= attack->attackRange;
}

void WSKEnemy::ApproachStep() {
  const WSKAttackType* attack = CurrentAttack();
  const Object* target = playerTransform.Get();
  if (attack == nullptr || target == nullptr) return;
  // A straight line, eased as it closes in: an arc about the scene's origin would depend on
  // where the level happens to lie.
  const float t = std::clamp(GetWorld().GetTime().DeltaTime() * attack->attackSpeed, 0.0f, 1.0f);
  Object& self = GetObject();
  self.SetPosition(Math::Lerp(self.Position(), target->Position(), t));
}

void WSKEnemy::PlayAttack(const WSKAttackType& attack) {
  if (Animator* animator = FirstAnimator(GetObject())) animator->Play(attack.attackAnimation);
  attackDelayCount = GetWorld().GetRandom().Range(attackDelayRange.x, attackDelayRange.y);
  isAttacking = false;
}

void WSKEnemy::ExecuteAttack() {
  const WSKAttackType* attack = CurrentAttack();
  if (attack == nullptr) return;
  if (attack->projectile) {
    LaunchProjectile(*attack);
  } else {
    Strike(*attack);
  }
  const int count = static_cast<int>(attackTypes.size());
  if (randomAttackType) {
    currentAttack = GetWorld().GetRandom().Range(0, count);
  } else {
    currentAttack = currentAttack + 1 < count ? currentAttack + 1 : 0;
  }
}

void WSKEnemy::LaunchProjectile(const WSKAttackType& attack) {
  const WSKProjectile* shell = attack.projectile.Get();
  const WSKPlayer* player = playerObject.Get();
  if (muzzles.empty() || shell == nullptr) return;
  const Object* muzzle = muzzles[GetWorld().GetRandom().Range(0, static_cast<int>(muzzles.size()))].Get();
  if (muzzle == nullptr) return;
  WSKProjectile& copy = GetWorld().Instantiate(*shell, muzzle->Position(), muzzle->Rotation());
  copy.damage = attack.attackDamage;
  copy.hitArea = attack.attackRange;
  copy.hurtEffect = attack.hurtEffect;
  copy.currentTarget = playerTransform;
  // At the player's head, whatever way the muzzle points.
  if (player != nullptr) copy.GetObject().FaceToward(AimOf(*player).Position());
}

void WSKEnemy::Strike(const WSKAttackType& attack) {
  if (WSKPlayer* player = playerObject.Get()) {
    if (player->hurtTimeCount <= 0) player->ChangeHealth(-attack.attackDamage);
    if (GameControl* control = GameControl::Of(gameController, GetWorld())) control->HurtEffect(attack.hurtEffect);
  }
  if (WSKFlier* flier = Flier()) flier->moveDelayCount = kFlightResumes;
}

WSKFlier* WSKEnemy::Flier() const { return GetObject().GetComponent<WSKFlier>(); }

void WSKEnemy::EnemyDead() {
  // Looked up here too: an enemy may die before its first frame has started it.
  if (GameControl* control = GameControl::Of(gameController, GetWorld())) control->EnemyKilled();
}

}  // namespace Waystrike
