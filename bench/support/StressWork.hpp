// The stress work, written once for both of its forms: N attackers on a grid in front of the
// player, each firing a projectile through its attack animation's timed event, and the player
// holding shoot on an eight-pellet automatic weapon. `WriteStressLevel` makes it a level of
// the kit's own components; `StressFloor` does the same work plainly on flat arrays.
#pragma once

#include <filesystem>

namespace Waystrike::Bench {

struct StressWork {
  int attackers = 2000;
  /// Attackers that only face the player (no attack type), for the idle figures.
  bool attacks = true;
  /// Waiting switched off for a waypoint that never comes, instead of in play from the start.
  bool waiting = false;
  /// Renderers on the attackers (a body and a head box) and on the projectiles (a small box),
  /// for the drawing figures.
  bool drawn = false;

  static constexpr float kFrameTime = 1.0f / 60.0f;
  static constexpr int kColumns = 50;
  static constexpr float kSpacing = 2;      // units between attackers
  static constexpr float kFirstRow = 20;    // units in front of the player
  static constexpr float kHeadHeight = 1.6f;
  static constexpr float kMinDelay = 0.5f;  // seconds between attacks
  static constexpr float kMaxDelay = 1.5f;
  static constexpr float kAttackLength = 0.3f;  // the attack animation
  static constexpr float kAttackEvent = 0.1f;   // when it fires the projectile
  static constexpr float kProjectileSpeed = 14;
  static constexpr float kThrowUpwards = 1;
  static constexpr float kGravityModifier = 0.2f;
  static constexpr float kHitArea = 0.5f;
  static constexpr float kProjectileLife = 4;  // seconds
  static constexpr int kPellets = 8;
  static constexpr float kSpread = 0.3f;
  static constexpr float kHitRange = 300;
  static constexpr float kRadius = 0.5f;  // the attackers' capsules
  static constexpr float kHeight = 2;
};

/// Where attacker `i` stands.
struct GridPlace {
  float x, z;
};
GridPlace PlaceOf(int i);

/// Writes Stress.scene.json and templates/Bolt.template.json into `folder`.
void WriteStressLevel(const StressWork& work, const std::filesystem::path& folder);

}  // namespace Waystrike::Bench
