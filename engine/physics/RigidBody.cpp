// Rigid body fields, velocity and the forces that wait for the next fixed step.
#include "engine/physics/RigidBody.hpp"

#include <cmath>
#include <limits>

#include "engine/base/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

// Holds what game code asks of a body until the physics world collects it at the next fixed step.
// Switching on registers the component; switching off or destruction removes it, and a null proxy_
// means there is nothing left to remove. Velocity replaces the earlier value, while forces,
// explosions included, add up in force_.
RigidBody::~RigidBody() {
  if (proxy_ != nullptr) GetWorld().Extension<Physics>().Remove(*this);
}

void RigidBody::OnSwitchedOn() { GetWorld().Extension<Physics>().Add(*this); }

void RigidBody::OnSwitchedOff() {
  if (proxy_ != nullptr) GetWorld().Extension<Physics>().Remove(*this);
}

void RigidBody::SetVelocity(Vector3 velocity) {
  if (!Math::IsFinite(velocity)) {
    Log::Error("rigid body on \"{}\": velocity ({}, {}, {}) refused, it is not finite", GetObject().Path(),
               velocity.x, velocity.y, velocity.z);
    return;
  }
  velocity_ = velocity;
  velocitySet_ = true;
}

void RigidBody::AddForce(Vector3 force) {
  if (!Math::IsFinite(force)) {
    Log::Error("rigid body on \"{}\": force ({}, {}, {}) refused, it is not finite", GetObject().Path(), force.x,
               force.y, force.z);
    return;
  }
  force_ += force;
}

// Strength fades linearly with the distance to the nearest collider point: at 1 unit of a radius
// of 4, three quarters remain. A radius of zero or less means full strength at any distance.
void RigidBody::AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier) {
  const float distance = glm::length(NearestPoint(centre) - centre);
  if (radius > 0 && distance > radius) return;
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Lowering the centre tilts the push upwards: from the origin with modifier 4, an object at (3,
  // 0, 0) is pushed along (0.6, 0.8, 0).
  const Vector3 away = GetObject().Position() - (centre - Vector3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  const Vector3 direction = length > Math::kEpsilon ? away / length : Vector3(0, 1, 0);
  AddForce(direction * strength * falloff);
}

Vector3 RigidBody::NearestPoint(Vector3 point) const {
  // Collider volumes must catch up with moved objects before they are measured.
  GetWorld().Extension<Physics>().SynchroniseMoved();
  // The answer when no collider is in the world.
  Vector3 nearest = GetObject().Position();
  float best = std::numeric_limits<float>::infinity();
  for (Component* component : GetObject().Components()) {
    const auto* collider = dynamic_cast<const Collider*>(component);
    if (collider == nullptr || !collider->InWorld()) continue;
    const Vector3 candidate = collider->Volume().ClosestPoint(point);
    const float distance = glm::length(candidate - point);
    if (distance < best) best = distance, nearest = candidate;
  }
  return nearest;
}

void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
  type.WAYSTRIKE_FIELD(mass)
      .WAYSTRIKE_FIELD(isKinematic)
      .WAYSTRIKE_FIELD(useGravity)
      .Rule([](const RigidBody& body, RuleReport& report) {
        if (!(body.mass > 0 && std::isfinite(body.mass))) {
          report.Add("mass", fmt::format("mass {} must be positive and finite", body.mass));
        }
      });
}

WAYSTRIKE_REGISTER(RigidBody)

}  // namespace Waystrike::Engine
