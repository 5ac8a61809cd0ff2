// Damage areas, health, death, item drops and kill credit of destroyable objects.
#include "targets/WSKDestroyable.hpp"

#include <algorithm>

#include "interface/Messages.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKEnemy.hpp"

namespace Waystrike {

using namespace Engine;

void WSKDestroyable::Describe(TypeBuilder<WSKDestroyable>& type) {
  type.WAYSTRIKE_FIELD(health)
      .Note({"Health left; the configured value is the starting health"})
      .WAYSTRIKE_FIELD(healthMax)
      .WAYSTRIKE_FIELD(damageAreas)
      .WAYSTRIKE_FIELD(healthBar)
      .WAYSTRIKE_FIELD(deathEffect)
      .WAYSTRIKE_FIELD(currentDeathEffect)
      .WAYSTRIKE_FIELD(isDead)
      .WAYSTRIKE_FIELD(bonus)
      .Note({"Score for destroying it, times the bonus multiplier of the area last struck", "points", 0})
      .WAYSTRIKE_FIELD(bonusMultiplier)
      .WAYSTRIKE_FIELD(itemDrops)
      .WAYSTRIKE_FIELD(dropOffset)
      .Note({"Height above the object at which a dropped item appears", "scene units"})
      .WAYSTRIKE_FIELD(dropChance)
      .Note({"Chance that one of the item drops appears at death", "", 0, 1})
      .Operation(Messages::ChangeHealth, &WSKDestroyable::ChangeHealth)
      .Operation(Messages::SetBonusMultiplier, &WSKDestroyable::SetBonusMultiplier)
      .WAYSTRIKE_OPERATION(Die);
}
WAYSTRIKE_REGISTER(WSKDestroyable)

namespace {

/// The colliders of `object` and of its switched-on descendants: its own first, then depth first.
void CollectColliders(const Object& object, std::vector<Collider*>& colliders) {
  for (Collider* collider : object.GetComponents<Collider>()) colliders.push_back(collider);
  for (const Object* child : object.Children()) {
    if (child->ActiveSelf()) CollectColliders(*child, colliders);
  }
}

}  // namespace

void WSKDestroyable::OnSwitchedOn() {
  Base::OnSwitchedOn();
  RebuildDamageAreas();
}

// The configured entries stay as they are, in their order; each collider that none of them
// names gets one default entry, in hierarchy order. So no collider is left without an entry or
// given a second one by default, however the configured list is laid out.
void WSKDestroyable::RebuildDamageAreas() {
  std::vector<Collider*> colliders;
  CollectColliders(GetObject(), colliders);
  for (Collider* collider : colliders) {
    const bool named = std::any_of(damageAreas.begin(), damageAreas.end(),
                                   [collider](const Types::DamageArea& area) { return area.hitArea == collider; });
    if (named) continue;
    Types::DamageArea area;
    area.hitArea = collider;
    damageAreas.push_back(area);
  }
}

WSKDestroyable* WSKDestroyable::Above(const Collider& collider) {
  for (const Object* object = &collider.GetObject(); object != nullptr; object = object->Parent()) {
    if (auto* destroyable = object->GetComponent<WSKDestroyable>()) return destroyable;
  }
  return nullptr;
}

void WSKDestroyable::ChangeHealth(int changeValue) {
  if (healthMax == -1) healthMax = health;
  health += static_cast<float>(changeValue);
  RefreshHealthBar();
  if (health <= 0) Die();
}

void WSKDestroyable::RefreshHealthBar() {
  Object* bar = healthBar.Get();
  if (bar == nullptr) return;
  if (Object* full = bar->FindChild("Empty/Full")) {
    // A full health of 0 or less shows an empty bar rather than a division by zero.
    if (auto* image = full->GetComponent<Image>()) image->SetFillAmount(healthMax > 0 ? health / healthMax : 0);
  }
  if (Camera* camera = Camera::Main(GetWorld())) {
    bar->FaceToward(camera->GetObject().Position());
  }
}

void WSKDestroyable::Die() {
  if (isDead) return;
  isDead = true;
  ShowDeathEffect();
  DropItem();
  if (WSKPlayer* player = hitByPlayer.Get()) player->ChangeScore(Math::MultiplyClamped(bonus, bonusMultiplier));
  if (auto* enemy = GetObject().GetComponent<WSKEnemy>()) enemy->EnemyDead();
  GetObject().SetActive(false);
}

void WSKDestroyable::ShowDeathEffect() {
  const Object* effectTemplate = deathEffect.Get();
  if (effectTemplate == nullptr) return;
  Object* effect = currentDeathEffect.Get();
  if (effect == nullptr) {
    effect = &GetWorld().Instantiate(*effectTemplate, GetObject().Position(), GetObject().Rotation());
    currentDeathEffect = effect;
  } else {
    effect->SetActive(true);
  }
  if (auto* animator = effect->GetComponent<Animator>()) animator->Play("Dead");
  // The turn adds to the one a reused effect already has.
  float degrees = static_cast<float>(GetWorld().GetRandom().Range(-180, 180));
  effect->SetRotation(Math::FromEuler({0, degrees, 0}) * effect->Rotation());
}

void WSKDestroyable::DropItem() {
  if (itemDrops.empty()) return;
  Random& random = GetWorld().GetRandom();
  if (random.Value() > dropChance) return;
  const Object* drop = itemDrops[random.Range(0, static_cast<int>(itemDrops.size()))].Get();
  if (drop == nullptr) return;
  Vector3 position = GetObject().Position() + Vector3(0, 1, 0) * dropOffset;
  GetWorld().Instantiate(*drop, position, GetObject().Rotation()).SetActive(true);
}

}  // namespace Waystrike
