// A destroyable that fights the player. It hides at level load unless it is in play from the
// start, appears when its waypoint spawns it, keeps its body and head turned to the player,
// attacks after a random delay (a projectile from a muzzle, or a melee strike after closing in)
// and reports its death to the controller.
#pragma once

#include <vector>

#include "interface/GameControl.hpp"
#include "targets/TurnMemo.hpp"
#include "targets/WSKDestroyable.hpp"

namespace Waystrike {

class WSKAttackType;
class WSKFlier;
class WSKProjectile;

class WSKEnemy : public WSKDestroyable {
  WAYSTRIKE_COMPONENT(WSKEnemy, WSKDestroyable);

  // Shared by every enemy; a destroyed target reads as unset and is looked up again.
  static inline Engine::Ref<WSKGameController> gameController;
  static inline Engine::Ref<WSKPlayer> playerObject;
  static inline Engine::Ref<Engine::Object> playerTransform;

 private:
  // The turns of the body and the head, skipped while nothing they depend on changed: the
  // state every frame reads, first.
  TurnMemo bodyTurn_;
  TurnMemo headTurn_;

 public:

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Ref<Engine::Object> enemyBody;  ///< turns about the vertical axis only
  Engine::Ref<Engine::Object> enemyHead;  ///< looks straight at the player
  Engine::Vector2 attackDelayRange{2, 4};  ///< seconds
  float attackDelayCount = 0;
  bool isAttacking = false;
  std::vector<Engine::Ref<WSKAttackType>> attackTypes;
  int currentAttack = 0;
  bool randomAttackType = false;
  std::vector<Engine::Ref<Engine::Object>> muzzles;
  int muzzleIndex = 0;
  /// In play from the start; otherwise hidden until its waypoint spawns it.
  bool isSpawned = false;
  Engine::Vector3 lastPosition{0, 0, 0};
  Engine::Ref<Engine::Object> spawnEffect;  ///< template
  int index = 0;
  Engine::Ref<WSKProjectile> projectile;  ///< deprecated; attacks take theirs from attackTypes

  void OnCreated() override;
  /// An attack cut short by a death is forgotten, so that the enemy attacks again once it returns.
  void OnSwitchedOn() override;
  void Start() override;
  /// Turns toward the player and starts the next attack when its delay has run out.
  void OnFrame() override;
  /// Performs the current attack and selects the next one; called by the attack animation.
  void ExecuteAttack();
  /// Lowers the controller's count of enemies left.
  void EnemyDead();
  /// The melee approach: closes in on the player, then plays the attack animation.
  Engine::Routine CloseDistance();

 private:
  /// attackTypes[currentAttack], or null when it names none.
  WSKAttackType* CurrentAttack() const;
  void TurnToward(const WSKPlayer& player);
  void StartAttack();
  /// True once the enemy is within the melee range, or has nothing left to approach.
  bool ApproachDone() const;
  void ApproachStep();
  /// Plays the attack's animation, if the enemy has an animator, and draws the next delay.
  void PlayAttack(const WSKAttackType& attack);
  void LaunchProjectile(const WSKAttackType& attack);
  void Strike(const WSKAttackType& attack);
  /// A flier on the enemy's own object, or null.
  WSKFlier* Flier() const;
};

}  // namespace Waystrike
