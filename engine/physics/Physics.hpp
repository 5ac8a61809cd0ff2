// The physics world of a scene: colliders, rigid bodies, the fixed step with its trigger
// enters, and ray and line casts. Bullet does the work behind this header.
#pragma once

#include <memory>
#include <optional>

#include "engine/registry/Argument.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class Collider;
class RigidBody;
class PhysicsScene;

/// A half-line: a start point and a unit direction.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
};

/// The world's physics, made on first use with `world.Extension<Physics>()`.
class Physics : public WorldExtension {
 public:
  /// Casts reach no further than this many units, whatever distance is asked for.
  static constexpr float kMaxDistance = 1e6f;

  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// Acceleration of every body that uses gravity, units per second squared; (0, −9.81, 0)
  /// at first.
  Vector3 Gravity() const;
  /// A non-finite gravity is refused with an error log.
  void SetGravity(Vector3 gravity);

  /// Advances the dynamic bodies by exactly one step of `step` seconds, writes their poses
  /// back to their objects, then reports the trigger overlaps that began.
  void FixedStep(float step) override;

  /// The first solid (non-trigger) collider along the ray within `maxDistance` units, or
  /// nothing. A ray that starts inside a collider does not strike that collider. Colliders
  /// are where their objects are now, even when game code has just moved them. Of colliders
  /// struck at the same distance, the same one is picked every time.
  std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance);
  std::optional<RayHit> Raycast(const Ray& ray, float maxDistance);
  /// The first solid collider on the segment from `from` to `to`, or nothing.
  std::optional<RayHit> Linecast(Vector3 from, Vector3 to);

 private:
  friend class Collider;
  friend class RigidBody;

  // Called by the components as they join and leave the world.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  /// Brings the colliders whose objects moved up to date.
  void SynchroniseMoved();

  std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace Waystrike::Engine
