/*
 * Answers what a ray hits, how much room an object takes and what lies below a point, all from the
 * same simple volumes that VolumesOf makes for an object's components. Cast walks the tree from
 * each root through Strike and keeps the nearest hit; Gather walks one object's tree and joins the
 * corners of its volumes into a box. Nothing is cached, so each call sees the world as it stands.
 */
#include "editor/view/ScenePicking.hpp"

#include <vector>

#include "core/WSKWaypoint.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Renderer.hpp"

namespace Waystrike::Editor {

using namespace Engine;

namespace {

constexpr float kReach = 10000;

/// The volumes the components of `object` take, seen from `eye`; `solidOnly` leaves triggers
/// and waypoints out.
void VolumesOf(const Object& object, Vector3 eye, bool solidOnly, std::vector<ColliderVolume>& out) {
  // The absolute value keeps a mirrored object, with a negative scale, from getting negative
  // extents.
  const Vector3 scale = glm::abs(object.LossyScale());
  for (const Component* component : object.Components()) {
    if (!component->Enabled()) continue;
    ColliderVolume volume;
    volume.rotation = object.Rotation();
    // A renderer counts as a unit box stretched by the object's scale, also when solidOnly is set.
    if (dynamic_cast<const Renderer*>(component) != nullptr) {
      volume.centre = object.Position();
      volume.halfExtents = scale * 0.5f;
    } else if (dynamic_cast<const WSKWaypoint*>(component) != nullptr && !solidOnly) {
      // A waypoint shows nothing in the level: the editor draws its ball, which takes clicks.
      volume.shape = ColliderShape::Sphere;
      volume.centre = object.Position();
      volume.radius = WaypointRadius(eye, object.Position());
    } else if (const auto* collider = dynamic_cast<const Collider*>(component)) {
      if (solidOnly && collider->isTrigger) continue;
      volume.centre = object.TransformPoint(collider->center);
      if (collider->shape == ColliderShape::Sphere) {
        volume.shape = ColliderShape::Sphere;
        // A sphere stays a sphere under uneven scale, so the largest axis is used: radius 0.5 at
        // scale (1, 3, 2) gives 1.5.
        volume.radius = collider->radius * std::max({scale.x, scale.y, scale.z});
      } else if (collider->shape == ColliderShape::Box) {
        volume.halfExtents = collider->size * scale * 0.5f;
      } else {
        // A capsule or another shape: its box is near enough to point at.
        Vector3 size(collider->radius * 2);
        // With radius 0.5, height 2 and axis 1 the box is (1, 2, 1) before scaling.
        if (collider->shape == ColliderShape::Capsule) size[collider->axis] = collider->height;
        volume.halfExtents = size * scale * 0.5f;
      }
    } else {
      continue;
    }
    out.push_back(volume);
  }
}

void Strike(const Object& object, const Ray& ray, bool solidOnly, const Object* skip, std::optional<Pick>& best) {
  // Returning here drops the children too, so a skipped object cannot be hit through its own
  // parts.
  if (!object.ActiveInHierarchy() || &object == skip) return;
  std::vector<ColliderVolume> volumes;
  VolumesOf(object, ray.origin, solidOnly, volumes);
  for (const ColliderVolume& volume : volumes) {
    Vector3 normal;
    const std::optional<float> distance = volume.Raycast(ray.origin, ray.direction, kReach, normal);
    // `best` is shared by the whole walk; at equal distances the first one found stays.
    if (distance && (!best || *distance < best->distance)) {
      best = Pick{const_cast<Object*>(&object), *distance, ray.origin + ray.direction * *distance};
    }
  }
  for (const Object* child : object.Children()) Strike(*child, ray, solidOnly, skip, best);
}

std::optional<Pick> Cast(const World& world, const Ray& ray, bool solidOnly, const Object* skip) {
  std::optional<Pick> best;
  for (const Object* root : world.Roots()) Strike(*root, ray, solidOnly, skip, best);
  return best;
}

void AddCorners(const ColliderVolume& volume, Bounds& box) {
  if (volume.shape == ColliderShape::Sphere) {
    box.Add(volume.centre - Vector3(volume.radius));
    box.Add(volume.centre + Vector3(volume.radius));
    return;
  }
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit picks the side on one axis: corner 5, binary 101, is (+1, -1, +1). The sign is
    // applied before the rotation, as the extents are in the object's own directions.
    const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
    box.Add(volume.centre + volume.rotation * (volume.halfExtents * sign));
  }
}

void Gather(const Object& object, Bounds& box) {
  if (!object.ActiveInHierarchy()) return;
  std::vector<ColliderVolume> volumes;
  // The object's own position serves as the eye, so a waypoint's ball has its least radius, 0.4,
  // and the box does not depend on the camera.
  VolumesOf(object, object.Position(), false, volumes);
  for (const ColliderVolume& volume : volumes) AddCorners(volume, box);
  for (const Object* child : object.Children()) Gather(*child, box);
}

}  // namespace

// The ball is 0.4 up to about 33 units away, then grows with distance: 1.2 at 100 units.
float WaypointRadius(Vector3 eye, Vector3 waypoint) { return std::max(0.4f, glm::distance(eye, waypoint) * 0.012f); }

std::optional<Pick> PickObject(const World& world, const Ray& ray) { return Cast(world, ray, false, nullptr); }

Bounds BoundsOf(const Object& object) {
  Bounds box;
  Gather(object, box);
  // An object without volumes, or an inactive one, gives a box of no size at its position, so the
  // result is never empty.
  if (box.empty) box.Add(object.Position());
  return box;
}

std::optional<Vector3> GroundBelow(const World& world, Vector3 point, const Object* skip) {
  // Starts slightly above the point, so a surface exactly at its height is still met from above.
  const std::optional<Pick> hit = Cast(world, Ray{point + Vector3(0, 0.01f, 0), {0, -1, 0}}, true, skip);
  if (!hit) return std::nullopt;
  return hit->point;
}

}  // namespace Waystrike::Editor
