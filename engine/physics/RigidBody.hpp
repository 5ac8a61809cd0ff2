// A rigid body: makes its object move under gravity and forces (dynamic), or pushes others
// as its object is moved (kinematic). Its shape is made of the colliders of its object.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

struct BodyProxy;

/// Simulated only while its object is on in the hierarchy and it is enabled. A dynamic body
/// writes its pose back to its object after each fixed step; moving the object teleports it.
/// Field changes (mass, kinematic, gravity) take effect at the next fixed step.
class RigidBody : public Component {
  WAYSTRIKE_COMPONENT(RigidBody, Component);

 public:
  ~RigidBody() override;

  /// Mass of a dynamic body; it must be positive.
  float mass = 1;
  /// A kinematic body follows its object and is not moved by forces or gravity.
  bool isKinematic = false;
  bool useGravity = true;

  /// Linear velocity, units per second.
  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 velocity);
  /// A force that acts during the next fixed step: velocity changes by force × step ÷ mass.
  /// Forces add up; kinematic bodies ignore them.
  void AddForce(Vector3 force);
  /// A push away from `centre`, as a force for the next fixed step. Its strength falls off
  /// linearly from `strength` at the centre to 0 at `radius` units, measured to the nearest
  /// point of the body's colliders (its object's position when it has none); beyond the radius
  /// nothing happens, and a radius of 0 gives the full strength at any distance. The push
  /// points from the centre moved down by `upwardsModifier` units to the object's position,
  /// so a positive modifier lifts the body.
  void AddExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier = 0);

  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  friend class PhysicsScene;

  Vector3 NearestPoint(Vector3 point) const;

  BodyProxy* proxy_ = nullptr;  // owned by the physics world
  Vector3 velocity_{0, 0, 0};
  bool velocitySet_ = false;  // set by game code since the last step
  Vector3 force_{0, 0, 0};    // for the next step
};

}  // namespace Waystrike::Engine
