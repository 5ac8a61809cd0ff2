// Waypoint fields, its editor camera and the marks that show the route.
#include "core/WSKWaypoint.hpp"

#include <fmt/format.h>

#include "engine/anim/AnimationClip.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Marks.hpp"
#include "items/WSKPickup.hpp"
#include "targets/WSKEnemy.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

// The tail of a sentence: each check puts its own subject in front, so the text must start with a
// verb and suit an enemy as well as a pickup.
constexpr std::string_view kPlacedOff =
    "is placed switched off: it appears when the waypoint switches it on, where one placed switched on would hide "
    "itself at load";

// Takes the first matching case for each entry, so the order matters: both null cases come first
// because the later ones dereference the enemy, and the isSpawned case must precede the general
// switched-off one or it would be reported as a mere note. The entry path, such as
// "enemies/2/enemy", names the exact field.
void CheckEnemies(const WSKWaypoint& waypoint, RuleReport& report) {
  for (std::size_t i = 0; i < waypoint.enemies.size(); ++i) {
    const std::string entry = fmt::format("enemies/{}/enemy", i);
    const WSKEnemy* enemy = waypoint.enemies[i].enemy.Get();
    if (enemy == nullptr && waypoint.waitForEnemies) {
      report.Add(entry, "the entry names no enemy, and it counts, so the waypoint can never be cleared");
    } else if (enemy == nullptr) {
      report.AddNote(entry, "the entry names no enemy, yet it counts: enemiesLeft never reaches 0 here");
    } else if (!enemy->GetObject().ActiveSelf() && enemy->isSpawned) {
      report.Add(entry, "the enemy is placed switched off with isSpawned set, so nothing ever switches it on");
    } else if (!enemy->GetObject().ActiveSelf()) {
      report.AddNote(entry, fmt::format("the enemy {}", kPlacedOff));
    }
  }
}

// An unset entry is passed over without a word, unlike an unset enemy, since nothing is counted on
// it here.
void CheckPickups(const WSKWaypoint& waypoint, RuleReport& report) {
  for (std::size_t i = 0; i < waypoint.pickups.size(); ++i) {
    const WSKPickup* pickup = waypoint.pickups[i].Get();
    if (pickup != nullptr && !pickup->GetObject().ActiveSelf()) {
      report.AddNote(fmt::format("pickups/{}", i), fmt::format("the pickup {}", kPlacedOff));
    }
  }
}

}  // namespace

float WSKWaypoint::EnemyRemovalDelay() const { return waitForEnemies ? 0 : removeEnemiesDelay; }

// Each Note belongs to the field listed just before it, so the two must be moved together.
void WSKWaypoint::Describe(TypeBuilder<WSKWaypoint>& type) {
  type.WAYSTRIKE_FIELD(nextWaypoint)
      .WAYSTRIKE_FIELD(lookAtWaypoint)
      .WAYSTRIKE_FIELD(reachedWaypoint)
      .WAYSTRIKE_FIELD(enemies)
      .WAYSTRIKE_FIELD(waitForEnemies)
      .Note({"Travel on only once this waypoint's enemies are dead"})
      .WAYSTRIKE_FIELD(lookAtEnemies)
      .WAYSTRIKE_FIELD(freeLook)
      .WAYSTRIKE_FIELD(removeEnemiesDelay)
      .Note({"Above 0: the enemies are switched off this long after the view moves on", "seconds"})
      .WAYSTRIKE_FIELD(hidingObject)
      .WAYSTRIKE_FIELD(pickups)
      .WAYSTRIKE_FIELD(moveDelay)
      .Note({"Wait before travelling on from here", "seconds", 0})
      .WAYSTRIKE_FIELD(moveSpeed)
      .Note({"Travel speed when leaving here", "scene units per second", 0})
      .WAYSTRIKE_FIELD(moveAcceleration)
      .Note({"Added to the travel speed after every travel step", "scene units per second per step"})
      .WAYSTRIKE_FIELD(turnSpeed)
      .Note({"Turning speed while travelling away from here", "degrees per second", 0})
      .WAYSTRIKE_FIELD(startAnimation)
      .WAYSTRIKE_FIELD(endAnimation)
      .WAYSTRIKE_FIELD(teleport)
      .WAYSTRIKE_FIELD(messageScreen)
      .WAYSTRIKE_FIELD(specialFunctions)
      .WAYSTRIKE_FIELD(index)
      .WAYSTRIKE_FIELD(gizmoTime)
      .Rule([](const WSKWaypoint& waypoint, RuleReport& report) {
        CheckEnemies(waypoint, report);
        CheckPickups(waypoint, report);
        // Only the first entry counts: a list whose first entry is unset fails even if a second
        // one is set. The empty() test must stay in front, as it guards the access to element 0.
        if (!waypoint.enemies.empty() && (waypoint.nextWaypoint.empty() || !waypoint.nextWaypoint[0])) {
          report.Add("nextWaypoint", "a waypoint with enemies needs a first next waypoint to travel on to");
        }
      });
}
WAYSTRIKE_REGISTER(WSKWaypoint)

void WSKWaypoint::OnCreated() {
  if (auto* camera = GetObject().GetComponent<Camera>()) camera->SetEnabled(false);
}

// Writes the effective delay back into the field. With waitForEnemies set, a delay of 3 becomes 0,
// and clearing waitForEnemies later does not bring the 3 back.
void WSKWaypoint::OnValueChanged() { removeEnemiesDelay = EnemyRemovalDelay(); }

namespace {

// Despite its name, positionOf returns the target object, or null for an unset reference, which
// draws no line. Passing it in lets one loop serve plain references and enemy entries, which hold
// their reference in a member.
template <class List, class Position>
void DrawLinks(Marks& marks, Vector3 from, Color color, const List& list, Position positionOf) {
  marks.SetColor(color);
  for (const auto& entry : list) {
    if (const Object* target = positionOf(entry)) marks.Line(from, target->Position());
  }
}

}  // namespace

void WSKWaypoint::OnDrawMarks(Marks& marks) const {
  const Vector3 here = GetObject().Position();
  auto objectOf = [](const auto& ref) -> const Object* { return ref ? &ref->GetObject() : nullptr; };
  DrawLinks(marks, here, MarkColors::kGreen, nextWaypoint, objectOf);
  DrawLinks(marks, here, MarkColors::kRed, enemies,
            [&](const Types::EnemySpawn& entry) { return objectOf(entry.enemy); });
  DrawLinks(marks, here, MarkColors::kBlue, pickups, objectOf);
  marks.SetColor(MarkColors::kMagenta);
  if (hidingObject) marks.Line(here, hidingObject->GetObject().Position());

  // The marker moving along each link shows its direction; the map draws every waypoint as
  // selected.
  marks.SetColor(MarkColors::kGreen);
  // Both the loop counter and the phase are mutable fields, so this const method changes them. The
  // phase carries over between draws and is shared by all links: one link takes about a hundred
  // draws for a full run, while with two links each marker moves 0.02 per draw. Unset links do not
  // advance it.
  for (index = 0; index < static_cast<int>(nextWaypoint.size()); ++index) {
    const WSKWaypoint* next = nextWaypoint[index].Get();
    if (next == nullptr) continue;
    // The phase is the fraction of the way covered: at 0.25, with the next waypoint 8 units off,
    // the marker stands 2 units from here.
    marks.Sphere(here + (next->GetObject().Position() - here) * gizmoTime, 0.3f);
    gizmoTime += 0.01f;
    if (gizmoTime > 1) gizmoTime = 0;
  }
}

}  // namespace Waystrike
