// A hittable object with health: at zero it dies, shows its death effect, may drop an item,
// credits the player who hit it last and switches itself off.
#pragma once

#include <vector>

#include "targets/WSKHittable.hpp"
#include "types/DamageArea.hpp"

namespace Waystrike::Engine {
class Collider;
}

namespace Waystrike {

class WSKDestroyable : public WSKHittable {
  WAYSTRIKE_COMPONENT(WSKDestroyable, WSKHittable);

  float health = 10;
  /// Full health; -1 until the first health change records it.
  float healthMax = -1;
  std::vector<Types::DamageArea> damageAreas;
  /// World-space bar whose "Empty/Full" image shows the health left.
  Engine::Ref<Engine::Object> healthBar;
  Engine::Ref<Engine::Object> deathEffect;         ///< template
  Engine::Ref<Engine::Object> currentDeathEffect;  ///< the one copy, reused at later deaths
  bool isDead = false;
  int bonus = 0;
  int bonusMultiplier = 1;
  std::vector<Engine::Ref<Engine::Object>> itemDrops;  ///< templates; one listed twice is twice as likely
  float dropOffset = 1;  ///< units above the object
  float dropChance = 0.5f;

  /// Rebuilds the damage areas, so that every collider of the object has one.
  void OnSwitchedOn() override;

  void ChangeHealth(int changeValue);
  void SetBonusMultiplier(int setValue) { bonusMultiplier = setValue; }
  void Die();

  /// The destroyable on the collider's object or the nearest one above it, or null.
  static WSKDestroyable* Above(const Engine::Collider& collider);

 private:
  void RebuildDamageAreas();
  void RefreshHealthBar();
  void ShowDeathEffect();
  void DropItem();
};

}  // namespace Waystrike
