// Placement rules. The view's field is the main camera's vertical angle widened to a 16:9
// window, the one the front end opens; free look adds its turn on either side.
#include "rules/PlacementRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "rules/RouteRules.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike::Rules {

using namespace Engine;

namespace {

// ViewFrom multiplies the tangent of the half angle by this, not the angle itself.
constexpr float kWindowAspect = 16.0f / 9.0f;
constexpr float kDefaultFieldOfView = 60;  // degrees, a camera's own default

float Degrees(float radians) { return radians * 180.0f / 3.14159265f; }
float Radians(float degrees) { return degrees * 3.14159265f / 180.0f; }

/// The vertical field of view of player 1's camera.
float FieldOfView(const WSKGameController& controller) {
  // Without a player object, or with no camera on or under it, the default angle stands in, so the
  // arrow check still has a field to measure against.
  const WSKPlayer* player = controller.playerObject.Get();
  const Camera* camera = player ? player->GetObject().GetComponentInChildren<Camera>() : nullptr;
  return camera ? camera->fieldOfView : kDefaultFieldOfView;
}

// Needs a level with a controller, which it dereferences unchecked. Only stops the route reaches
// and where arrows are offered are looked at, since no arrow appears elsewhere.
void CheckArrows(const LevelView& level, Findings& findings) {
  const WSKGameController& controller = *level.controller;
  const WSKWaypointArrow* arrow = controller.waypointArrow.Get();
  if (arrow == nullptr) return;
  const auto [halfWide, halfHigh] = ViewFrom(controller);
  for (const WSKWaypoint* stop : ReachedStops(controller)) {
    if (!OffersArrows(*stop, controller)) continue;
    const Object& view = stop->GetObject();
    for (std::size_t i = 0; i < stop->nextWaypoint.size(); ++i) {
      const WSKWaypoint* next = stop->nextWaypoint[i].Get();
      if (next == nullptr) continue;
      // The arrow's point is taken into the stop's own space, where z runs ahead, x to the side
      // and y up, so the angles below are measured from the view's direction.
      const Vector3 seen =
          view.InverseTransformPoint(ArrowPoint(*arrow, view.Position(), next->GetObject().Position()));
      // With atan2 an arrow behind the view gives more than 90°, where a plain quotient would fold
      // it to the front. At x = 2, z = 1 it stands about 63° across.
      const float across = std::abs(Degrees(std::atan2(seen.x, seen.z)));
      const float up = std::abs(Degrees(std::atan2(seen.y, std::hypot(seen.x, seen.z))));
      // Free look widens only the sideways limit. With a 60° camera the half width is about 45.7°,
      // so an arrow 63° across is noted at freeLook 0 and accepted at freeLook 20.
      if (across <= halfWide + stop->freeLook && up <= halfHigh) continue;
      findings.Note(*stop, fmt::format("nextWaypoint/{}", i),
                    fmt::format("the arrow to {} stands {:.0f}° to the side and {:.0f}° up or down of the view, "
                                "outside its {:.0f}° by {:.0f}° field: the player must turn to find it",
                                Quoted(next->GetObject()), across, up, 2 * (halfWide + stop->freeLook), 2 * halfHigh));
    }
  }
}

// One switched-off ancestor switches off the whole branch, so the walk goes up to the root. The
// level view lists switched-off objects too, which makes this test necessary.
bool SwitchedOn(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (!at->ActiveSelf()) return false;
  }
  return true;
}

// Compares each waypoint's cover point with every solid collider of the level. The colliders are
// gathered once, before the loop, because gathering walks every component of the scene.
void CheckCover(const LevelView& level, Findings& findings) {
  const std::vector<const Collider*> colliders = level.All<Collider>();
  const WSKPlayer* player = level.controller->playerObject.Get();
  for (const WSKWaypoint* waypoint : level.waypoints) {
    const WSKHittable* cover = waypoint->hidingObject.Get();
    if (cover == nullptr) continue;
    const Vector3 point = cover->GetObject().Position();
    for (const Collider* collider : colliders) {
      const Object& solid = collider->GetObject();
      if (collider->isTrigger || !collider->enabled || !SwitchedOn(solid)) continue;
      // The player's own colliders are not part of the scenery, so wherever the player is placed
      // they must not count as something the view hides inside.
      if (player != nullptr && solid.IsChildOf(player->GetObject())) continue;
      if (!Inside(*collider, point)) continue;
      findings.Note(*waypoint, "hidingObject",
                    fmt::format("the cover point (the position of {}) lies inside the collider of {}: the view "
                                "hides inside it; place the cover's origin beside the solid part",
                                Quoted(cover->GetObject()), Quoted(solid)));
      // One finding for a waypoint is enough: the first enclosing collider in hierarchy order is
      // named, and overlapping ones add no more.
      break;
    }
  }
}

}  // namespace

// Width follows from height through the tangent: for 60° the half height is 30°, tan 30° × 16/9 is
// about 1.026, and its arctangent is about 45.7°.
ViewAngles ViewFrom(const WSKGameController& controller) {
  const float halfHigh = FieldOfView(controller) / 2;
  return {Degrees(std::atan(std::tan(Radians(halfHigh)) * kWindowAspect)), halfHigh};
}

// The offset is scaled by the template's own local scale and turned to face the next stop. Without
// a collider it is zero and the result is `here`.
Vector3 ArrowPoint(const WSKWaypointArrow& arrow, Vector3 here, Vector3 toward) {
  const Object& object = arrow.GetObject();
  const auto* collider = object.GetComponent<Collider>();
  const Vector3 local = collider ? collider->center * object.LocalScale() : Vector3{0, 0, 0};
  return here + Math::Rotate(Math::LookRotation(toward - here), local);
}

// The point is moved into the collider object's space and measured from the collider's centre, so
// the size fields can be compared directly. A point exactly on the surface counts as inside.
bool Inside(const Collider& collider, Vector3 point) {
  const Vector3 local = collider.GetObject().InverseTransformPoint(point) - collider.center;
  switch (collider.shape) {
    case ColliderShape::Box:
      return std::abs(local.x) <= collider.size.x / 2 && std::abs(local.y) <= collider.size.y / 2 &&
             std::abs(local.z) <= collider.size.z / 2;
    case ColliderShape::Sphere:
      return glm::length(local) <= collider.radius;
    case ColliderShape::Capsule: {
      const int axis = std::clamp(collider.axis, 0, 2);
      // Half the length of the capsule's inner segment. A height below twice the radius gives 0,
      // which leaves a sphere and keeps the clamp below valid, since its lower bound must not
      // exceed its upper.
      const float half = std::max(0.0f, collider.height / 2 - collider.radius);
      Vector3 offAxis = local;
      // Leaves the vector from the nearest point of the segment. With height 2 and radius 0.5 the
      // segment reaches 0.5: a point 0.9 along the axis is 0.4 away and inside, one at 1.1 is 0.6
      // away and outside.
      offAxis[axis] -= std::clamp(local[axis], -half, half);
      return glm::length(offAxis) <= collider.radius;
    }
  }
  return false;
}

void CheckPlacement(const LevelView& level, Findings& findings) {
  CheckArrows(level, findings);
  CheckCover(level, findings);
}

}  // namespace Waystrike::Rules
