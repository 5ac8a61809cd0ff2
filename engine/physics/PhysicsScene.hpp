// Inside the physics extension: Bullet's side of colliders and bodies. Only engine/physics
// sources include this header; nothing outside sees a Bullet type.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/TriggerPairs.hpp"
#include "engine/scene/World.hpp"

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

class PhysicsScene {
 public:
  explicit PhysicsScene(World& world);
  ~PhysicsScene();

  btDiscreteDynamicsWorld& Dynamics() { return dynamics_; }
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void FixedStep(float step);
  /// Poses of the colliders whose objects moved; before each cast.
  void SynchroniseMoved();
  std::optional<RayHit> Cast(Vector3 origin, Vector3 direction, float maxDistance);

 private:
  static btDefaultCollisionConstructionInfo PoolSizes();
  /// Colliders whose shape fields changed; once a step.
  void SynchroniseFields();
  void Synchronise(ColliderProxy& proxy);
  void Place(ColliderProxy& proxy);
  void Unplace(ColliderProxy& proxy);
  /// Puts the placed colliders that wait into Bullet's broadphase; before Bullet is asked
  /// anything about them.
  void JoinWaiting();
  // These look only at the world's own lists, never at an object's components: the world
  // deletes components one by one without hooks when it goes, and they leave from destructors.
  void Regroup(const Object& object);
  int GroupOf(const ColliderProxy& proxy) const;
  BodyProxy* BodyOf(const Object& object) const;
  const std::vector<ColliderProxy*>& CollidersOf(const Object& object) const;
  void TakeOut(BodyProxy& proxy);
  void Rebuild(BodyProxy& proxy);
  std::string Problem(const BodyProxy& proxy) const;
  void BuildShape(BodyProxy& proxy);
  void Prepare(BodyProxy& proxy);
  void WriteBack(BodyProxy& proxy);

  btDefaultCollisionConfiguration configuration_{PoolSizes()};
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // every switched-on collider
  // Per-object indexes, so that a body or a collider finds its partners without a scan.
  std::unordered_map<const Object*, std::vector<ColliderProxy*>> collidersOf_;
  std::unordered_map<const Object*, BodyProxy*> bodyOf_;
  World& world_;
  std::vector<Object*> moved_;  // scratch: the watched objects that moved
  std::vector<std::unique_ptr<BodyProxy>> bodies_;         // every switched-on body
  std::size_t placedTriggers_ = 0;  // with none, a step looks for no overlaps
  TriggerPairs triggers_{broadphase_, dynamics_};
  // Colliders join Bullet's broadphase in batches: a level's colliders come in the order of
  // its objects, neighbours after neighbours, and inserted so its tree grows deep and slow;
  // a batch goes in spread out (see JoinWaiting), with each one's final group.
  std::vector<ColliderProxy*> waiting_;
};

}  // namespace Waystrike::Engine
