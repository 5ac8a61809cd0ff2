// Inside the physics extension: Bullet's side of colliders and bodies, the records that tie
// each to its Bullet object, the collision groups, and conversions to Bullet's types. Only
// engine/physics sources include this header; nothing outside sees a Bullet type.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Bullet pairs only what the dynamics needs: bodies with bodies and with solid colliders that
// have no body. Triggers and the colliders a body is made of are found by the engine's own
// broadphase queries, so they pair with nothing.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kQueryGroup = 4;

/// Changes whenever the object or any object above it moves, turns, scales or changes parent.
inline ChangeVersion PoseStamp(const Object& object) { return object.WorldVersion(); }

inline btTransform PoseOf(const Object& object) {
  return btTransform(ToBullet(object.Rotation()), ToBullet(object.Position()));
}
inline btTransform PoseOf(const ColliderVolume& volume) {
  return btTransform(ToBullet(volume.rotation), ToBullet(volume.centre));
}

inline bool HandleLess(Handle a, Handle b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

/// A collider's place in Bullet.
struct alignas(64) ColliderProxy {
  explicit ColliderProxy(Collider& owner) : collider(&owner) { object.setUserPointer(this); }
  Collider* collider;
  // Beside the pointer in the first cache line, so that every step's look for changed fields
  // reads that line and the collider's fields.
  std::optional<ColliderDefinition> applied;  // as last synchronised; none before the first time
  std::size_t index = 0;  // in PhysicsScene::colliders_
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  bool placed = false;   // in the physics world: in Bullet's, or waiting to join it
  bool waiting = false;  // placed, but not yet in Bullet's broadphase
  std::size_t waitingIndex = 0;  // in PhysicsScene::waiting_
  bool isTrigger = false;
  int group = 0;
};

/// A rigid body's place in Bullet: one Bullet body whose shape holds its object's colliders.
struct BodyProxy {
  struct Settings {
    float mass;
    bool isKinematic, useGravity;
    bool operator==(const Settings&) const = default;
  };
  explicit BodyProxy(RigidBody& owner)
      : body(&owner), rigid(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &empty)) {}
  RigidBody* body;
  std::size_t index = 0;  // in PhysicsScene::bodies_
  btCompoundShape compound{false, 0};
  btEmptyShape empty;
  btRigidBody rigid;
  bool placed = false;
  Settings applied{};
  ChangeVersion poseStamp = 0;  // the object's stamp when Bullet last agreed with it
  std::string problem;
};

}  // namespace Waystrike::Engine
