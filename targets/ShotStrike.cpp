// The messages a player's shot sends to what it struck.
#include "targets/ShotStrike.hpp"

#include "interface/Messages.hpp"
#include "engine/scene/Message.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKDestroyable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

bool HittableAbove(const Object& struck) {
  for (const Object* object = &struck; object != nullptr; object = object->Parent()) {
    if (object->GetComponent<WSKHittable>() != nullptr) return true;
  }
  return false;
}

}  // namespace

bool StrikeCollider(const RayHit& hit, float damage, WSKPlayer* shooter, HitterTiming timing) {
  if (hit.collider == nullptr) return false;
  Object& struck = hit.collider->GetObject();
  if (HittableAbove(struck)) {
    SendMessageUpwards(struck, Messages::HitObject, hit);
    if (timing == HitterTiming::WithTheHit && shooter != nullptr) SendMessageUpwards(struck, Messages::SetHitter, shooter);
  }
  WSKDestroyable* destroyable = WSKDestroyable::Above(*hit.collider);
  if (destroyable == nullptr) return false;
  bool scored = false;
  // By index and by copy: a death inside the loop switches the object off, and what that sets
  // off may switch it on again, which adds entries.
  for (std::size_t i = 0; i < destroyable->damageAreas.size(); ++i) {
    const Types::DamageArea area = destroyable->damageAreas[i];
    if (area.hitArea != hit.collider) continue;
    SendMessageUpwards(struck, Messages::SetBonusMultiplier, area.bonusMultiplier);
    SendMessageUpwards(struck, Messages::ChangeHealth, -(damage * area.damageMultiplier));
    if (timing == HitterTiming::AfterEachDamage && shooter != nullptr) {
      SendMessageUpwards(struck, Messages::SetHitter, shooter);
    }
    if (const Object* effect = area.damageEffect.Get()) {
      struck.GetWorld().Instantiate(*effect, hit.point, Math::LookRotation(hit.normal));
    }
    scored = true;
  }
  return scored;
}

}  // namespace Waystrike
