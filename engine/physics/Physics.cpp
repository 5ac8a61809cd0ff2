// The public side of the physics extension: checks the callers' values, then hands over to the
// Bullet side.
#include "engine/physics/Physics.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/physics/PhysicsScene.hpp"

namespace Waystrike::Engine {

// Screens the values that callers pass in and forwards the accepted ones to the PhysicsScene it
// owns. Non-finite gravity and malformed casts are logged and refused, while a cast with no length
// is simply a miss. Both kinds of cast reach the scene with a unit direction and a length in world
// units.
Physics::Physics(World& world) : scene_(std::make_unique<PhysicsScene>(world)) {}

Physics::~Physics() = default;

Vector3 Physics::Gravity() const { return FromBullet(scene_->Dynamics().getGravity()); }

void Physics::SetGravity(Vector3 gravity) {
  if (!Math::IsFinite(gravity)) {
    Log::Error("gravity ({}, {}, {}) refused: it must be finite", gravity.x, gravity.y, gravity.z);
    return;
  }
  scene_->Dynamics().setGravity(ToBullet(gravity));
}

void Physics::FixedStep(float step) {
  // A zero, negative, infinite or NaN step is skipped without a log entry.
  if (step > 0 && std::isfinite(step)) scene_->FixedStep(step);
}

std::optional<RayHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
  const float length = glm::length(direction);
  // The length check also catches NaN or infinite components of the direction. An infinite
  // maxDistance is allowed; only NaN is refused.
  if (!Math::IsFinite(origin) || !std::isfinite(length) || length < Math::kEpsilon || std::isnan(maxDistance)) {
    Log::Error("ray cast from ({}, {}, {}) along ({}, {}, {}) up to {} refused: it needs a finite origin, a "
               "finite non-zero direction and a distance",
               origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
    return std::nullopt;
  }
  if (maxDistance <= 0) return std::nullopt;
  // Dividing by the length keeps maxDistance in world units: direction (0, 0, 2) with a limit of 5
  // reaches 5 units, not 10.
  return scene_->Cast(origin, direction / length, maxDistance);
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance) {
  return Raycast(ray.origin, ray.direction, maxDistance);
}

std::optional<RayHit> Physics::Linecast(Vector3 from, Vector3 to) {
  if (!Math::IsFinite(from) || !Math::IsFinite(to)) {
    Log::Error("line cast from ({}, {}, {}) to ({}, {}, {}) refused: both ends must be finite", from.x, from.y,
               from.z, to.x, to.y, to.z);
    return std::nullopt;
  }
  const float length = glm::length(to - from);
  // Ends that coincide give no direction to divide out, so this counts as a miss.
  if (length < Math::kEpsilon) return std::nullopt;
  return scene_->Cast(from, (to - from) / length, length);
}

void Physics::Add(Collider& collider) { scene_->Add(collider); }
void Physics::Remove(Collider& collider) { scene_->Remove(collider); }
void Physics::Add(RigidBody& body) { scene_->Add(body); }
void Physics::Remove(RigidBody& body) { scene_->Remove(body); }
void Physics::SynchroniseMoved() { scene_->SynchroniseMoved(); }

}  // namespace Waystrike::Engine
