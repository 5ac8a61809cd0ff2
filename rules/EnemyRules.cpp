// Enemy rules. An attack happens only as the enemy's animator plays the attack's state and
// that state's event calls ExecuteAttack on the enemy's own object (targets/WSKEnemy).
#include "rules/EnemyRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/WSKWaypoint.hpp"
#include "engine/anim/Animator.hpp"
#include "targets/WSKAttackType.hpp"
#include "targets/WSKEnemy.hpp"
#include "targets/WSKProjectile.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

constexpr std::string_view kAttackCall = "ExecuteAttack";

struct Listing {
  const WSKWaypoint* waypoint;
  std::size_t entry;
};

std::string Names(const std::vector<Listing>& listings) {
  std::string names;
  for (const Listing& each : listings) {
    names += (names.empty() ? "" : ", ") + Quoted(each.waypoint->GetObject());
  }
  return names;
}

// Works in two passes: the first gathers, for each enemy, the waypoint entries that name it and
// reports repeats within one waypoint; the second judges each enemy by its whole list, which is
// complete only once all waypoints are read.
void CheckListings(const LevelView& level, Findings& findings) {
  std::unordered_map<const WSKEnemy*, std::vector<Listing>> listed;
  for (const WSKWaypoint* waypoint : level.waypoints) {
    for (std::size_t i = 0; i < waypoint->enemies.size(); ++i) {
      const WSKEnemy* enemy = waypoint->enemies[i].enemy.Get();
      if (enemy == nullptr) continue;
      std::vector<Listing>& at = listed[enemy];
      // Looks only at earlier entries, since this one is added below, so the first listing never
      // reports itself. If entries 0 and 2 of a waiting waypoint name the same enemy, the error is
      // placed at enemies/2/enemy.
      const bool again = std::any_of(at.begin(), at.end(), [&](const Listing& l) { return l.waypoint == waypoint; });
      if (again && waypoint->waitForEnemies) {
        findings.Error(*waypoint, fmt::format("enemies/{}/enemy", i),
                       fmt::format("lists {} again: each entry counts, but it dies once, so the waypoint is never "
                                   "cleared",
                                   Quoted(enemy->GetObject())));
      }
      at.push_back({waypoint, i});
    }
  }
  for (const WSKEnemy* enemy : level.All<WSKEnemy>()) {
    // For an enemy that no waypoint lists, the lookup creates an empty list, which the next test
    // relies on.
    const std::vector<Listing>& at = listed[enemy];
    if (at.empty() && !enemy->isSpawned) {
      findings.Note(*enemy, "", "no waypoint lists this enemy and it is not isSpawned: it never appears");
    } else if (at.size() >= 2 && at.front().waypoint != at.back().waypoint) {
      findings.Note(*enemy, "", fmt::format("listed at several waypoints ({}): it comes back to life at each", Names(at)));
    }
  }
}

/// The animator the enemy plays its attacks on: on its object, else the first on its switched-on parts.
const Animator* AttackAnimator(const Object& object) {
  if (const auto* animator = object.GetComponent<Animator>()) return animator;
  for (const Object* child : object.Children()) {
    // A switched-off child is skipped with everything below it, so an animator deeper in that
    // branch isn't found either. The search goes down each branch before it tries the next child.
    if (!child->ActiveSelf()) continue;
    if (const Animator* animator = AttackAnimator(*child)) return animator;
  }
  return nullptr;
}

bool CallsAttack(const AnimatorState& state) {
  return std::any_of(state.events.begin(), state.events.end(),
                     [](const AnimatorEvent& event) { return event.call == kAttackCall; });
}

/// The enemies whose animators lack an attack's state, by attack: one report per attack type
/// that several enemies share.
using Unplayable = std::map<const WSKAttackType*, std::vector<const Object*>>;

// The tests run from the most basic need to the most specific, and an attack gets at most one
// finding per enemy: an animator, then the state on it, then the animator on the enemy's own
// object, then the event in the state.
void CheckAttack(const WSKEnemy& enemy, const WSKAttackType& attack, const Animator* animator, Unplayable& unplayable,
                 Findings& findings) {
  if (animator == nullptr) {
    findings.Error(attack, "attackAnimation",
                   fmt::format("the enemy {} has no Animator: the attack state \"{}\" is never played, so the attack "
                               "never happens",
                               Quoted(enemy.GetObject()), attack.attackAnimation));
    return;
  }
  const AnimatorState* state = animator->FindState(attack.attackAnimation);
  if (state == nullptr) {
    // Only collected here, because other enemies may share this attack type; ReportUnplayable
    // later writes one error that names all their animators.
    unplayable[&attack].push_back(&animator->GetObject());
  } else if (&animator->GetObject() != &enemy.GetObject()) {
    findings.Error(*animator, "",
                   fmt::format("plays the attacks of {} from another object: its {} event reaches no enemy",
                               Quoted(enemy.GetObject()), kAttackCall));
  } else if (!CallsAttack(*state)) {
    // FindState points into the animator's own states array, so the distance from its start is the
    // index used in the field path: the third state gives states/2/events.
    const auto index = static_cast<std::size_t>(state - animator->states.data());
    findings.Error(*animator, fmt::format("states/{}/events", index),
                   fmt::format("the attack state \"{}\" has no event calling {}: the attack never happens",
                               state->name, kAttackCall));
  }
}

/// A projectile leaves from one of the enemy's muzzles; without one, nothing is fired.
void CheckMuzzles(const WSKEnemy& enemy, Findings& findings) {
  // One set muzzle is enough. A list that holds only unset references counts as having none, just
  // like an empty list.
  if (std::any_of(enemy.muzzles.begin(), enemy.muzzles.end(), [](const auto& muzzle) { return bool(muzzle); })) return;
  for (const Ref<WSKAttackType>& attack : enemy.attackTypes) {
    if (!attack || !attack->projectile) continue;
    findings.Error(enemy, "muzzles",
                   fmt::format("the attack {} fires a projectile, but the enemy has no muzzle: nothing is ever fired",
                               Quoted(attack->GetObject())));
    // The missing muzzle belongs to the enemy, not to the attack, so the first projectile attack
    // found stands for all of them.
    return;
  }
}

// Must run after all enemies are checked, or an attack's list of animators would be incomplete.
// The wording follows the count: one animator gives "the Animator of ... has", two give "the
// Animators of ... have".
void ReportUnplayable(const Unplayable& unplayable, Findings& findings) {
  for (const auto& [attack, animators] : unplayable) {
    std::string names;
    for (const Object* object : animators) names += (names.empty() ? "" : ", ") + Quoted(*object);
    findings.Error(*attack, "attackAnimation",
                   fmt::format("the Animator{} of {} {} no state \"{}\": the attack never happens",
                               animators.size() > 1 ? "s" : "", names, animators.size() > 1 ? "have" : "has",
                               attack->attackAnimation));
  }
}

void CheckAttacks(const WSKEnemy& enemy, Unplayable& unplayable, Findings& findings) {
  if (enemy.attackTypes.empty()) {
    findings.Note(enemy, "attackTypes", "the enemy has no attack types: it never attacks");
    return;
  }
  CheckMuzzles(enemy, findings);
  // Looked up once, as all attacks of an enemy play on the same animator. It may be null;
  // CheckAttack then reports that for each attack.
  const Animator* animator = AttackAnimator(enemy.GetObject());
  for (std::size_t i = 0; i < enemy.attackTypes.size(); ++i) {
    if (const WSKAttackType* attack = enemy.attackTypes[i].Get()) {
      CheckAttack(enemy, *attack, animator, unplayable, findings);
    } else {
      // An unset entry is an error even when other entries are set, and the loop goes on to check
      // those.
      findings.Error(enemy, fmt::format("attackTypes/{}", i),
                     "the entry names no attack type: once it is the enemy's turn, it never attacks again");
    }
  }
}

}  // namespace

void CheckEnemies(const LevelView& level, Findings& findings) {
  CheckListings(level, findings);
  // Shared by all enemies of the level, so that attacks are grouped across them before the report.
  Unplayable unplayable;
  for (const WSKEnemy* enemy : level.All<WSKEnemy>()) CheckAttacks(*enemy, unplayable, findings);
  ReportUnplayable(unplayable, findings);
}

}  // namespace Waystrike::Rules
