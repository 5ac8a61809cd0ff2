// A box, sphere or capsule on an object, struck by ray casts, reporting what enters it when it
// is a trigger, and giving a rigid body on the same object its shape.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

enum class ColliderShape { Box, Sphere, Capsule };

constexpr std::array<std::string_view, 3> EnumNames(ColliderShape) { return {"box", "sphere", "capsule"}; }

struct ColliderProxy;

/// A collider's shape fields, as the physics world last applied them.
struct ColliderDefinition {
  ColliderShape shape;
  Vector3 center, size;
  float radius, height;
  int axis;
  bool isTrigger;
  bool operator==(const ColliderDefinition&) const = default;
};

/// A collider's volume in world space, as the physics world last saw it.
struct ColliderVolume {
  ColliderShape shape = ColliderShape::Box;
  Vector3 centre{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  /// Box: half the edge lengths along the box's own axes.
  Vector3 halfExtents{0, 0, 0};
  /// Sphere and capsule radius.
  float radius = 0;
  /// Capsule: half the length of the segment between the centres of its two caps.
  float halfLength = 0;
  /// Capsule axis in the collider's own axes: 0 x, 1 y, 2 z.
  int axis = 1;

  /// Distance along the unit `direction` to where the ray enters the volume, with the outward
  /// surface normal there; nothing when it misses, enters beyond `maxDistance` or starts inside.
  std::optional<float> Raycast(Vector3 origin, Vector3 direction, float maxDistance, Vector3& normal) const;
  /// The point of the volume nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
};

/// Takes part in the physics world only while its object is on in the hierarchy and it is
/// enabled. It follows its object's world position, rotation and lossy scale at once; changes
/// to the shape fields of a live collider take effect at the next fixed step. A collider with a
/// degenerate shape or a non-finite pose is reported in the log and stays out of the world
/// until it is fixed.
class Collider : public Component {
  WAYSTRIKE_COMPONENT(Collider, Component);

 public:
  ~Collider() override;

  ColliderShape shape = ColliderShape::Box;
  /// Centre in the object's local space.
  Vector3 center{0, 0, 0};
  /// Box edge lengths in the object's local space.
  Vector3 size{1, 1, 1};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule length from end to end, caps included.
  float height = 2;
  /// Capsule axis: 0 x, 1 y, 2 z.
  int axis = 1;
  /// A trigger is not struck by casts and pushes nothing; it reports colliders that enter it.
  bool isTrigger = false;
  /// The component's enabled flag as level files write it: a collider authored with false
  /// starts disabled. At run time use SetEnabled; this field then mirrors the flag.
  bool enabled = true;

  /// True while casts and triggers can meet the collider.
  bool InWorld() const;
  /// Where the collider was when the physics world last synchronised it.
  const ColliderVolume& Volume() const { return volume_; }

  void OnCreated() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

 private:
  friend class PhysicsScene;

  /// What changed since the last synchronisation.
  enum class Change { None, Moved, Reshaped };

  /// Brings the volume up to date with the fields and the object's pose; logs a new problem.
  /// `applied` holds the fields as last synchronised, none before the first time.
  Change Synchronise(ChangeVersion poseStamp, std::optional<ColliderDefinition>& applied);
  /// Forgets the problem and the volume's validity, so that a return to the world starts afresh.
  void Forget();
  ColliderDefinition Current() const;
  /// The first thing that keeps the collider out of the world, or "".
  std::string Problem() const;
  /// Problems of the fields alone, for the level checker and for Problem.
  static void CheckFields(const Collider& collider, RuleReport& report);
  ColliderVolume ComputeVolume() const;

  ColliderProxy* proxy_ = nullptr;  // owned by the physics world
  bool valid_ = false;
  ChangeVersion poseStamp_ = 0;
  Vector3 scale_{1, 1, 1};
  std::string problem_;
  ColliderVolume volume_;
};

}  // namespace Waystrike::Engine
