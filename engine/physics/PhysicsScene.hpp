// Inside the physics extension: the Bullet world that keeps colliders and bodies (their records
// in engine/physics/BulletProxies.hpp). Only engine/physics sources include this header;
// nothing outside sees a Bullet type.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/BulletProxies.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/TriggerPairs.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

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
