// The fall of a dead player's body.
#include "player/DeadBody.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"

namespace Waystrike {

using namespace Engine;

void DeadBody::Fall(Object& player) {
  // The collider first: the push is measured to the body's shape, and a body without one is
  // a whole unit from the centre, where the push has faded to nothing.
  if (auto* collider = player.GetComponent<Collider>()) collider->SetEnabled(true);
  auto* body = player.GetComponent<RigidBody>();
  if (body == nullptr) return;
  body->isKinematic = false;
  body->AddExplosionForce(100, player.Position() + Vector3(0, 0, 1), 1, 1);
  falling_ = true;
}

void DeadBody::Settle(Object& player, float deltaTime) {
  if (!falling_) return;
  auto* body = player.GetComponent<RigidBody>();
  if (body == nullptr || body->isKinematic) {  // gone, or held by the level meanwhile
    falling_ = false;
    return;
  }
  fallTime_ += deltaTime;
  stillTime_ = glm::length(body->Velocity()) < kRestSpeed ? stillTime_ + deltaTime : 0;
  if (stillTime_ < kRestTime && fallTime_ < kLongestFall) return;
  body->isKinematic = true;
  falling_ = false;
}

}  // namespace Waystrike
