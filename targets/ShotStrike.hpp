// What a player's shot does to the collider it struck, the same for an instant hit and for a
// player projectile: the hit reaches the hittable above the collider, and every damage area of
// the nearest destroyable that names the collider takes its share of the damage.
#pragma once

namespace Waystrike::Engine {
struct RayHit;
}

namespace Waystrike {

class WSKPlayer;

/// When the shot names its player to what it struck.
enum class HitterTiming {
  WithTheHit,       ///< an instant hit: "SetHitter" right after "HitObject"
  AfterEachDamage,  ///< a player projectile: "SetHitter" after each area's "ChangeHealth"
};

/// Sends "HitObject" upwards from the struck collider when a hittable is on it or above it;
/// then, for each damage area of the nearest destroyable whose `hitArea` is that collider, in
/// list order, "SetBonusMultiplier" with the area's factor and "ChangeHealth" with
/// −(`damage` × the area's `damageMultiplier`), and copies the area's damage effect at the hit
/// point facing along the normal. "SetHitter" goes as `timing` says, and not at all without a
/// `shooter`. True when some damage area applied: the shot counts as a hit.
bool StrikeCollider(const Engine::RayHit& hit, float damage, WSKPlayer* shooter, HitterTiming timing);

}  // namespace Waystrike
