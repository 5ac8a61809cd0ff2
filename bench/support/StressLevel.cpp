// The stress work as a level file of the kit's own components.
#include <fmt/format.h>

#include <fstream>
#include <string>

#include "bench/support/StressWork.hpp"

namespace Waystrike::Bench {

// Rows fill from left to right, then move away from the player. With 50 columns 2 units apart,
// attacker 0 stands at x = -50, z = 20, attacker 25 at x = 0, attacker 49 at x = 48, and attacker
// 50 starts the next row at x = -50, z = 22. The even column count leaves the grid one column
// heavier on the left.
GridPlace PlaceOf(int i) {
  const int column = i % StressWork::kColumns - StressWork::kColumns / 2;
  const int row = i / StressWork::kColumns;
  return {static_cast<float>(column) * StressWork::kSpacing,
          StressWork::kFirstRow + static_cast<float>(row) * StressWork::kSpacing};
}

namespace {

using W = StressWork;

// Builds one attacker as a JSON object without a comma before or after it; the caller separates
// them. All ids derive from `i`, so attacker 7 is e7 with body e7b, head e7h and muzzle e7m, and
// the references between them must keep to the same suffixes. Doubled braces are literal braces in
// a format string.
std::string Attacker(const StressWork& work, int i) {
  const GridPlace place = PlaceOf(i);
  // Starts with its own comma, so that an idle attacker's component still ends correctly after
  // `enemyHead`. The attack type it refers to is the attacker object itself, which carries that
  // component.
  const std::string attack =
      work.attacks ? fmt::format(R"(, "attackTypes": ["#e{0}"], "muzzles": ["#e{0}m"])", i) : std::string();
  std::string text = fmt::format(
      R"({{ "id": "e{0}", "name": "Enemy", "position": [{1}, 0, {2}],
  "components": [
    {{ "type": "WSKEnemy", "isSpawned": {3}, "health": 1e9, "attackDelayRange": [{4}, {5}],
      "enemyBody": "#e{0}b", "enemyHead": "#e{0}h"{6} }},
    {{ "type": "Collider", "shape": "capsule", "center": [0, 1, 0], "radius": {7}, "height": {8} }})",
      i, place.x, place.z, work.waiting ? "false" : "true", W::kMinDelay, W::kMaxDelay, attack, W::kRadius,
      W::kHeight);
  // The components array is still open here: these two entries continue it, and the bracket that
  // closes it comes with the children below.
  if (work.attacks) {
    text += fmt::format(
        R"(,
    {{ "type": "WSKAttackType", "attackAnimation": "Attack", "projectile": "@templates/Bolt",
      "attackDamage": 0, "attackRange": {0} }},
    {{ "type": "Animator", "states": [ {{ "name": "Attack", "length": {1},
      "events": [ {{ "time": {2}, "call": "ExecuteAttack" }} ] }} ] }})",
        W::kHitArea, W::kAttackLength, W::kAttackEvent);
  }
  // The body box is stretched (its normals need the scale), the head's scaled evenly.
  const std::string body = work.drawn ? R"(, "position": [0, 0.8, 0], "scale": [0.8, 1.6, 0.8],
      "components": [ { "type": "Renderer", "colors": [ { "property": "_Color", "color": [0.7, 0.3, 0.25, 1] } ] } ])"
                                      : "";
  // Like the body's text, this is passed as an argument and is not a format string, so its braces
  // are single.
  const std::string head = work.drawn ? R"(, "scale": [0.5, 0.5, 0.5],
      "components": [ { "type": "Renderer", "colors": [ { "property": "_Color", "color": [0.7, 0.3, 0.25, 1] } ] } ])"
                                      : "";
  // The muzzle is a child of the head and shrinks with it: a drawn head's scale of 0.5 turns the
  // offset of 1.2 into 0.6.
  text += fmt::format(R"(],
  "children": [ {{ "id": "e{0}b", "name": "Body"{2} }},
    {{ "id": "e{0}h", "name": "Head", "position": [0, {1}, 0]{3},
      "children": [ {{ "id": "e{0}m", "name": "Muzzle", "position": [0, 0, {4}] }} ] }} ] }})",
                      i, W::kHeadHeight, body, head, work.drawn ? 1.2 : 0.6);  // 0.6 in front of the head either way
  return text;
}

/// A waypoint that lists every waiting attacker and is never reached.
std::string Route(const StressWork& work) {
  // The first entry takes no separator, and with no attackers the list is an empty but valid
  // array.
  std::string enemies;
  for (int i = 0; i < work.attackers; ++i) enemies += fmt::format(R"({}{{ "enemy": "#e{}" }})", i ? ", " : "", i);
  // The leading comma joins this object to the ones already written. The attackers it refers to
  // come later in the same array.
  return fmt::format(R"(,
    {{ "id": "route", "name": "Route", "children": [
      {{ "id": "later", "name": "Later", "position": [0, 0, 10],
        "components": [ {{ "type": "WSKWaypoint", "enemies": [ {} ] }} ] }} ] }})",
                     enemies);
}

}  // namespace

// Replaces both files if they exist. Creating `templates` creates `folder` as well, which has to
// happen first because an output stream makes no directories. The streams are flushed when they
// close at the end, so the level should be read only after this returns.
void WriteStressLevel(const StressWork& work, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "templates");
  std::ofstream bolt(folder / "templates" / "Bolt.template.json");
  // The placeholders are numbered because they are not used in order: {0} fills both ends of the
  // speed range, which gives every bolt the same speed, and {6}, the scale, comes before the
  // components while {5}, the renderer, comes after them.
  bolt << fmt::format(R"({{ "id": "bolt", "name": "Bolt"{6}, "components": [
  {{ "type": "WSKProjectile", "speedRange": [{0}, {0}], "throwUpwards": {1}, "gravityModifier": {2}, "hitArea": {3} }},
  {{ "type": "WSKRemoveAfterTime", "removeAfterTime": {4} }}{5} ] }}
)",
                      W::kProjectileSpeed, W::kThrowUpwards, W::kGravityModifier, W::kHitArea, W::kProjectileLife,
                      work.drawn ? R"(,
  { "type": "Renderer", "colors": [ { "property": "_Color", "color": [1, 0.85, 0.3, 1] } ] })"
                                 : "",
                      work.drawn ? R"(, "scale": [0.3, 0.3, 0.3])" : "");

  std::ofstream level(folder / "Stress.scene.json");
  // Leaves the objects array open after the weapons. Whatever follows brings its own leading
  // comma, so the file stays valid JSON with no route and no attackers.
  level << fmt::format(R"({{ "scene": "Stress", "objects": [
    {{ "id": "controller", "name": "GameController",
      "components": [ {{ "type": "WSKGameController", "playerObject": "#player", "startDelay": 0 }} ] }},
    {{ "id": "player", "name": "Player",
      "components": [ {{ "type": "WSKPlayer", "health": 1000000, "weapons": ["#shotgun"], "playerHead": "#head" }} ],
      "children": [ {{ "id": "head", "name": "Main Camera", "tag": "MainCamera", "position": [0, {0}, 0],
                      "components": [ {{ "type": "Camera" }} ] }} ] }},
    {{ "id": "weapons", "name": "Weapons", "children": [
      {{ "id": "shotgun", "name": "Shotgun",
        "components": [ {{ "type": "WSKWeapon", "ammo": 1000000, "autoFire": true, "fireRate": 0,
                          "pelletsPerShot": {1}, "shotSpread": {2}, "hitRange": {3} }} ] }} ] }})",
                       W::kHeadHeight, W::kPellets, W::kSpread, W::kHitRange);
  // Goes with the `isSpawned` of false that waiting attackers are written with; those in play from
  // the start belong to no waypoint.
  if (work.waiting) level << Route(work);
  for (int i = 0; i < work.attackers; ++i) level << ",\n" << Attacker(work, i);
  level << "\n] }\n";
}

}  // namespace Waystrike::Bench
