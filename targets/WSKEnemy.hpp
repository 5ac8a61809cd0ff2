// A destroyable that fights the player. It hides at level load unless it is in play from the
// start, appears when its waypoint spawns it, and reports its death to the controller.
#pragma once

#include <vector>

#include "core/GameControl.hpp"
#include "targets/WSKDestroyable.hpp"

namespace Waystrike {

class WSKAttackType;
class WSKProjectile;

class WSKEnemy : public WSKDestroyable {
  WAYSTRIKE_COMPONENT(WSKEnemy, WSKDestroyable);

  // Shared by every enemy; a destroyed target reads as unset and is looked up again.
  static inline Engine::Ref<WSKGameController> gameController;
  static inline Engine::Ref<WSKPlayer> playerObject;
  static inline Engine::Ref<Engine::Object> playerTransform;

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Ref<Engine::Object> enemyBody;  ///< turns about the vertical axis only
  Engine::Ref<Engine::Object> enemyHead;  ///< looks straight at the player
  std::vector<Engine::Ref<Engine::Object>> muzzles;
  int muzzleIndex = 0;
  /// In play from the start; otherwise hidden until its waypoint spawns it.
  bool isSpawned = false;
  Engine::Vector3 lastPosition{0, 0, 0};
  Engine::Ref<Engine::Object> spawnEffect;  ///< template
  Engine::Vector2 attackDelayRange{2, 4};   ///< seconds
  float attackDelayCount = 0;
  std::vector<Engine::Ref<WSKAttackType>> attackTypes;
  int currentAttack = 0;
  bool isAttacking = false;
  bool randomAttackType = false;
  int index = 0;
  Engine::Ref<WSKProjectile> projectile;  ///< deprecated; attacks take theirs from attackTypes

  void OnCreated() override;
  void Start() override;
  /// Lowers the controller's count of enemies left.
  void EnemyDead();
};

}  // namespace Waystrike
