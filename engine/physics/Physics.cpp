// The physics world behind Physics: Bullet keeps the shapes in its broadphase and runs the
// rigid-body dynamics; this side keeps colliders and bodies in step with their objects,
// answers casts with exact shape tests and reports trigger enters.
#include "engine/physics/Physics.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Log.hpp"

namespace Waystrike::Engine {

namespace {

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Bullet pairs only what the dynamics needs: bodies with bodies and with solid colliders that
// have no body. Triggers and the colliders a body is made of are found by the engine's own
// broadphase queries, so they pair with nothing.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kQueryGroup = 4;

/// Changes whenever the object or any object above it moves, turns, scales or changes parent.
std::uint64_t PoseStamp(const Object& object) {
  std::uint64_t stamp = 0;
  for (const Object* node = &object; node != nullptr; node = node->Parent()) {
    stamp = (stamp ^ reinterpret_cast<std::uintptr_t>(node)) * 0x100000001b3ull + node->TransformVersion();
  }
  return stamp;
}

btTransform PoseOf(const Object& object) { return btTransform(ToBullet(object.Rotation()), ToBullet(object.Position())); }
btTransform PoseOf(const ColliderVolume& volume) { return btTransform(ToBullet(volume.rotation), ToBullet(volume.centre)); }

bool HandleLess(Handle a, Handle b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderVolume& volume) {
  switch (volume.shape) {
    case ColliderShape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBullet(volume.halfExtents));
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      const float thinnest = std::min({volume.halfExtents.x, volume.halfExtents.y, volume.halfExtents.z});
      box->setMargin(std::min(box->getMargin(), thinnest * 0.5f));
      return box;
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(volume.radius);
    case ColliderShape::Capsule:
      if (volume.halfLength <= 0) return std::make_unique<btSphereShape>(volume.radius);
      if (volume.axis == 0) return std::make_unique<btCapsuleShapeX>(volume.radius, volume.halfLength * 2);
      if (volume.axis == 2) return std::make_unique<btCapsuleShapeZ>(volume.radius, volume.halfLength * 2);
      return std::make_unique<btCapsuleShape>(volume.radius, volume.halfLength * 2);
  }
  return nullptr;
}

}  // namespace

/// A collider's place in Bullet.
struct ColliderProxy {
  explicit ColliderProxy(Collider& owner) : collider(&owner) { object.setUserPointer(this); }
  Collider* collider;
  std::size_t index = 0;  // in PhysicsScene::colliders_
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  bool placed = false;  // in the Bullet world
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
  std::uint64_t poseStamp = 0;  // the object's stamp when Bullet last agreed with it
  std::string problem;
};

class PhysicsScene {
 public:
  explicit PhysicsScene(const World& world);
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
  struct TriggerPair {
    Handle first, second;
    bool operator<(const TriggerPair& other) const {
      return first != other.first ? HandleLess(first, other.first) : HandleLess(second, other.second);
    }
    bool operator==(const TriggerPair&) const = default;
  };

  /// Fields and poses of every collider; once a step.
  void SynchroniseAll();
  void Synchronise(ColliderProxy& proxy);
  void Place(ColliderProxy& proxy);
  void Unplace(ColliderProxy& proxy);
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
  void FindTriggerEnters();
  void ReportTriggerEnters();
  bool Overlap(ColliderProxy& a, ColliderProxy& b);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // every switched-on collider
  // Per-object indexes, so that a body or a collider finds its partners without a scan.
  std::unordered_map<const Object*, std::vector<ColliderProxy*>> collidersOf_;
  std::unordered_map<const Object*, BodyProxy*> bodyOf_;
  // Beside each collider, what a cast needs to see whether it moved, packed tight to be quick.
  struct PoseWatch {
    const Object* object;
    std::uint64_t stamp;
  };
  std::vector<PoseWatch> watches_;
  const World& world_;
  std::uint64_t syncedEpoch_ = ~std::uint64_t{0};  // the world's transform epoch at the last full check
  std::vector<std::unique_ptr<BodyProxy>> bodies_;         // every switched-on body
  std::vector<TriggerPair> touching_;                      // sorted
  std::vector<TriggerPair> found_;                         // the overlaps of this step, in order
  std::vector<ColliderProxy*> candidates_;
  std::vector<TriggerPair> entered_;  // the overlaps that began this step, in order
};

// --- casts ---

namespace {

/// Visits the colliders whose bounds the ray crosses and keeps the nearest exact hit.
class RayCollector : public btBroadphaseRayCallback {
 public:
  RayCollector(Vector3 origin, Vector3 direction, float maxDistance)
      : origin_(origin), direction_(direction), best_(maxDistance) {
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0;
    }
    m_lambda_max = maxDistance;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* collider = static_cast<const ColliderProxy*>(object->getUserPointer());
    if (collider == nullptr || collider->isTrigger) return true;
    Vector3 normal;
    const auto distance = collider->collider->Volume().Raycast(origin_, direction_, best_, normal);
    if (distance && (!hit_ || *distance < best_)) {
      best_ = *distance;
      hit_ = RayHit{origin_ + direction_ * *distance, normal, *distance, collider->collider};
    }
    return true;
  }

  const std::optional<RayHit>& Hit() const { return hit_; }

 private:
  Vector3 origin_, direction_;
  float best_;
  std::optional<RayHit> hit_;
};

/// Gathers the colliders whose bounds overlap a box.
class BoundsCollector : public btBroadphaseAabbCallback {
 public:
  explicit BoundsCollector(std::vector<ColliderProxy*>& found) : found_(found) { found_.clear(); }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (auto* collider = static_cast<ColliderProxy*>(object->getUserPointer())) found_.push_back(collider);
    return true;
  }

 private:
  std::vector<ColliderProxy*>& found_;
};

/// Says whether two shapes touch or cut into each other.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }
};

}  // namespace

PhysicsScene::PhysicsScene(const World& world) : world_(world) {
  dynamics_.setGravity(btVector3(0, -9.81f, 0));
  // Colliders are moved by hand and their bounds updated then; Bullet updates only bodies.
  dynamics_.setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
  for (auto& proxy : bodies_) {
    TakeOut(*proxy);
    proxy->body->proxy_ = nullptr;
  }
  for (auto& proxy : colliders_) {
    Unplace(*proxy);
    proxy->collider->proxy_ = nullptr;
    proxy->collider->Forget();
  }
}

std::optional<RayHit> PhysicsScene::Cast(Vector3 origin, Vector3 direction, float maxDistance) {
  SynchroniseMoved();
  const float reach = std::min(maxDistance, Physics::kMaxDistance);
  RayCollector collector(origin, direction, reach);
  broadphase_.rayTest(ToBullet(origin), ToBullet(origin + direction * reach), collector);
  return collector.Hit();
}

// --- colliders ---

void PhysicsScene::Add(Collider& collider) {
  auto proxy = std::make_unique<ColliderProxy>(collider);
  proxy->index = colliders_.size();
  collider.proxy_ = proxy.get();
  collidersOf_[&collider.GetObject()].push_back(proxy.get());
  colliders_.push_back(std::move(proxy));
  watches_.push_back({&collider.GetObject(), 0});
  Synchronise(*colliders_.back());
}

void PhysicsScene::Remove(Collider& collider) {
  ColliderProxy& proxy = *collider.proxy_;
  const Handle handle = collider.SelfHandle();
  std::erase_if(touching_, [handle](const TriggerPair& pair) { return pair.first == handle || pair.second == handle; });
  BodyProxy* body = BodyOf(collider.GetObject());
  if (body != nullptr) TakeOut(*body);
  Unplace(proxy);
  collider.proxy_ = nullptr;
  collider.Forget();
  auto siblings = collidersOf_.find(&collider.GetObject());
  std::erase(siblings->second, &proxy);
  if (siblings->second.empty()) collidersOf_.erase(siblings);
  const std::size_t index = proxy.index;
  colliders_[index] = std::move(colliders_.back());
  colliders_[index]->index = index;
  colliders_.pop_back();
  watches_[index] = watches_.back();
  watches_.pop_back();
  if (body != nullptr) Rebuild(*body);
}

void PhysicsScene::SynchroniseAll() {
  for (auto& proxy : colliders_) Synchronise(*proxy);
}

void PhysicsScene::SynchroniseMoved() {
  // Nothing moved anywhere since the last check: every watch is still current.
  if (world_.TransformEpoch() == syncedEpoch_) return;
  syncedEpoch_ = world_.TransformEpoch();
  for (std::size_t i = 0; i < watches_.size(); ++i) {
    if (PoseStamp(*watches_[i].object) != watches_[i].stamp) Synchronise(*colliders_[i]);
  }
}

void PhysicsScene::Synchronise(ColliderProxy& proxy) {
  Collider& collider = *proxy.collider;
  const std::uint64_t stamp = PoseStamp(collider.GetObject());
  watches_[proxy.index].stamp = stamp;
  const Collider::Change change = collider.Synchronise(stamp);
  if (change == Collider::Change::None) return;
  const bool wasPlaced = proxy.placed;
  if (change == Collider::Change::Moved && wasPlaced && collider.valid_) {
    proxy.object.setWorldTransform(PoseOf(collider.volume_));
    dynamics_.updateSingleAabb(&proxy.object);
    return;
  }
  // A new shape or a change of place in Bullet: the body made of this collider is rebuilt
  // around it, and taken out first so that it never holds a shape that is gone.
  BodyProxy* body = BodyOf(collider.GetObject());
  if (body != nullptr) TakeOut(*body);
  Unplace(proxy);
  if (collider.valid_) {
    proxy.shape = MakeShape(collider.volume_);
    Place(proxy);
  }
  if (body != nullptr) Rebuild(*body);
}

void PhysicsScene::Place(ColliderProxy& proxy) {
  const Collider& collider = *proxy.collider;
  proxy.isTrigger = collider.applied_.isTrigger;
  proxy.object.setCollisionShape(proxy.shape.get());
  proxy.object.setWorldTransform(PoseOf(collider.volume_));
  proxy.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (proxy.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  proxy.group = GroupOf(proxy);
  dynamics_.addCollisionObject(&proxy.object, proxy.group, proxy.group == kStaticGroup ? kBodyGroup : 0);
  // Asleep, Bullet leaves its bounds alone; they change only when its object moves.
  proxy.object.forceActivationState(ISLAND_SLEEPING);
  proxy.placed = true;
}

void PhysicsScene::Unplace(ColliderProxy& proxy) {
  if (!proxy.placed) return;
  dynamics_.removeCollisionObject(&proxy.object);
  proxy.placed = false;
}

int PhysicsScene::GroupOf(const ColliderProxy& proxy) const {
  const BodyProxy* body = BodyOf(proxy.collider->GetObject());
  return proxy.isTrigger || (body != nullptr && body->placed) ? kQueryGroup : kStaticGroup;
}

const std::vector<ColliderProxy*>& PhysicsScene::CollidersOf(const Object& object) const {
  static const std::vector<ColliderProxy*> none;
  auto found = collidersOf_.find(&object);
  return found == collidersOf_.end() ? none : found->second;
}

void PhysicsScene::Regroup(const Object& object) {
  for (ColliderProxy* proxy : CollidersOf(object)) {
    if (!proxy->placed || GroupOf(*proxy) == proxy->group) continue;
    Unplace(*proxy);
    Place(*proxy);
  }
}

// --- bodies ---

BodyProxy* PhysicsScene::BodyOf(const Object& object) const {
  auto found = bodyOf_.find(&object);
  return found == bodyOf_.end() ? nullptr : found->second;
}

void PhysicsScene::Add(RigidBody& body) {
  auto proxy = std::make_unique<BodyProxy>(body);
  proxy->index = bodies_.size();
  body.proxy_ = proxy.get();
  bodyOf_[&body.GetObject()] = proxy.get();
  bodies_.push_back(std::move(proxy));
  Rebuild(*bodies_.back());
}

void PhysicsScene::Remove(RigidBody& body) {
  BodyProxy& proxy = *body.proxy_;
  TakeOut(proxy);
  body.proxy_ = nullptr;
  if (auto found = bodyOf_.find(&body.GetObject()); found != bodyOf_.end() && found->second == &proxy) bodyOf_.erase(found);
  const std::size_t index = proxy.index;
  bodies_[index] = std::move(bodies_.back());
  bodies_[index]->index = index;
  bodies_.pop_back();
  Regroup(body.GetObject());
}

void PhysicsScene::TakeOut(BodyProxy& proxy) {
  if (proxy.placed) dynamics_.removeRigidBody(&proxy.rigid);
  proxy.placed = false;
  while (proxy.compound.getNumChildShapes() > 0) {
    proxy.compound.removeChildShapeByIndex(proxy.compound.getNumChildShapes() - 1);
  }
  proxy.rigid.setCollisionShape(&proxy.empty);
}

std::string PhysicsScene::Problem(const BodyProxy& proxy) const {
  const RigidBody& body = *proxy.body;
  if (!body.isKinematic && !(body.mass > 0 && std::isfinite(body.mass))) {
    return fmt::format("mass {} must be positive and finite", body.mass);
  }
  const Object& object = body.GetObject();
  if (!Math::IsFinite(object.Position()) || !Math::IsFinite(object.Rotation())) {
    return "its object's position or rotation is not finite";
  }
  return {};
}

void PhysicsScene::Rebuild(BodyProxy& proxy) {
  TakeOut(proxy);
  RigidBody& body = *proxy.body;
  const Object& object = body.GetObject();
  proxy.applied = {body.mass, body.isKinematic, body.useGravity};
  proxy.poseStamp = PoseStamp(object);
  std::string problem = Problem(proxy);
  if (!problem.empty() && problem != proxy.problem) {
    Log::Error("rigid body on \"{}\" is not simulated: {}", object.Path(), problem);
  }
  proxy.problem = std::move(problem);
  if (proxy.problem.empty()) {
    BuildShape(proxy);
    proxy.rigid.setWorldTransform(PoseOf(object));
    proxy.rigid.setInterpolationWorldTransform(proxy.rigid.getWorldTransform());
    proxy.rigid.setLinearVelocity(ToBullet(body.velocity_));
    const bool solid = proxy.compound.getNumChildShapes() > 0;
    dynamics_.addRigidBody(&proxy.rigid, kBodyGroup, solid ? kStaticGroup | kBodyGroup : 0);
    proxy.rigid.setGravity(body.useGravity ? dynamics_.getGravity() : btVector3(0, 0, 0));
    proxy.rigid.forceActivationState(DISABLE_DEACTIVATION);
    proxy.placed = true;
  }
  Regroup(object);
}

void PhysicsScene::BuildShape(BodyProxy& proxy) {
  const RigidBody& body = *proxy.body;
  const btTransform inverse = PoseOf(body.GetObject()).inverse();
  for (const ColliderProxy* collider : CollidersOf(body.GetObject())) {
    if (!collider->placed || collider->isTrigger) continue;
    proxy.compound.addChildShape(inverse * collider->object.getWorldTransform(), collider->shape.get());
  }
  const bool solid = proxy.compound.getNumChildShapes() > 0;
  proxy.rigid.setCollisionShape(solid ? static_cast<btCollisionShape*>(&proxy.compound) : &proxy.empty);
  const float mass = body.isKinematic ? 0 : body.mass;
  btVector3 inertia(mass, mass, mass);  // a body without a shape turns like a unit ball
  if (solid && mass > 0) proxy.compound.calculateLocalInertia(mass, inertia);
  proxy.rigid.setMassProps(mass, inertia);
  int flags = proxy.rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (body.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  proxy.rigid.setCollisionFlags(flags);
  proxy.rigid.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
  proxy.rigid.updateInertiaTensor();
}

void PhysicsScene::Prepare(BodyProxy& proxy) {
  RigidBody& body = *proxy.body;
  const std::uint64_t stamp = PoseStamp(body.GetObject());
  const BodyProxy::Settings wanted{body.mass, body.isKinematic, body.useGravity};
  if (!(wanted == proxy.applied) || (!proxy.placed && stamp != proxy.poseStamp)) Rebuild(proxy);
  if (!proxy.placed) return;
  if (stamp != proxy.poseStamp) {
    // Kinematic bodies follow their objects; a dynamic one moved by game code is teleported.
    proxy.poseStamp = stamp;
    if (!Math::IsFinite(body.GetObject().Position()) || !Math::IsFinite(body.GetObject().Rotation())) {
      Rebuild(proxy);
      return;
    }
    proxy.rigid.setWorldTransform(PoseOf(body.GetObject()));
    if (!body.isKinematic) proxy.rigid.setInterpolationWorldTransform(proxy.rigid.getWorldTransform());
  }
  if (body.isKinematic) {
    body.force_ = Vector3(0);
    return;
  }
  if (body.velocitySet_) proxy.rigid.setLinearVelocity(ToBullet(body.velocity_));
  proxy.rigid.applyCentralForce(ToBullet(body.force_));
  body.force_ = Vector3(0);
  body.velocitySet_ = false;
}

void PhysicsScene::WriteBack(BodyProxy& proxy) {
  if (!proxy.placed) return;
  RigidBody& body = *proxy.body;
  body.velocity_ = FromBullet(proxy.rigid.getLinearVelocity());
  if (body.isKinematic) return;
  const btTransform& pose = proxy.rigid.getWorldTransform();
  Object& object = body.GetObject();
  object.SetPosition(FromBullet(pose.getOrigin()));
  object.SetRotation(FromBullet(pose.getRotation()));
  proxy.poseStamp = PoseStamp(object);
}

// --- the step and triggers ---

void PhysicsScene::FixedStep(float step) {
  SynchroniseAll();
  for (auto& proxy : bodies_) Prepare(*proxy);
  dynamics_.stepSimulation(step, 0, step);  // no sub-steps: exactly one step of `step`
  for (auto& proxy : bodies_) WriteBack(*proxy);
  SynchroniseAll();
  FindTriggerEnters();
  ReportTriggerEnters();
}

bool PhysicsScene::Overlap(ColliderProxy& a, ColliderProxy& b) {
  OverlapTest test;
  dynamics_.contactPairTest(&a.object, &b.object, test);
  return test.overlapping;
}

void PhysicsScene::FindTriggerEnters() {
  found_.clear();
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    ColliderProxy& trigger = *colliders_[i];
    if (!trigger.placed || !trigger.isTrigger) continue;
    btVector3 min, max;
    trigger.shape->getAabb(trigger.object.getWorldTransform(), min, max);
    BoundsCollector collector(candidates_);
    broadphase_.aabbTest(min, max, collector);
    const Handle self = trigger.collider->SelfHandle();
    std::sort(candidates_.begin(), candidates_.end(), [](const ColliderProxy* a, const ColliderProxy* b) {
      return HandleLess(a->collider->SelfHandle(), b->collider->SelfHandle());
    });
    for (ColliderProxy* other : candidates_) {
      const Handle handle = other->collider->SelfHandle();
      if (&other->collider->GetObject() == &trigger.collider->GetObject()) continue;
      // Two triggers meet once: the one with the lower handle reports the pair.
      if (other->isTrigger && HandleLess(handle, self)) continue;
      if (Overlap(trigger, *other)) found_.push_back({self, handle});
    }
  }
  entered_.clear();
  for (const TriggerPair& pair : found_) {
    if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
    entered_.push_back(pair);
  }
  std::sort(found_.begin(), found_.end());
  touching_.swap(found_);
}

void PhysicsScene::ReportTriggerEnters() {
  const auto notify = [](Collider& receiver, Collider& other) {
    Object& object = receiver.GetObject();
    // By index: a hook may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) object.Components()[i]->OnTriggerEnter(other);
  };
  for (const TriggerPair& pair : entered_) {
    Ref<Collider> first, second;
    first.SetHandle(pair.first);
    second.SetHandle(pair.second);
    // An earlier hook may have switched either side off or destroyed it.
    const auto bothThere = [&] { return first && second && first->InWorld() && second->InWorld(); };
    if (!bothThere()) continue;
    notify(*first, *second);
    if (!bothThere()) continue;
    notify(*second, *first);
  }
}

// --- the public side ---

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
  if (step > 0 && std::isfinite(step)) scene_->FixedStep(step);
}

std::optional<RayHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
  const float length = glm::length(direction);
  if (!Math::IsFinite(origin) || !std::isfinite(length) || length < Math::kEpsilon || std::isnan(maxDistance)) {
    Log::Error("ray cast from ({}, {}, {}) along ({}, {}, {}) up to {} refused: it needs a finite origin, a "
               "finite non-zero direction and a distance",
               origin.x, origin.y, origin.z, direction.x, direction.y, direction.z, maxDistance);
    return std::nullopt;
  }
  if (maxDistance <= 0) return std::nullopt;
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
  if (length < Math::kEpsilon) return std::nullopt;
  return scene_->Cast(from, (to - from) / length, length);
}

void Physics::Add(Collider& collider) { scene_->Add(collider); }
void Physics::Remove(Collider& collider) { scene_->Remove(collider); }
void Physics::Add(RigidBody& body) { scene_->Add(body); }
void Physics::Remove(RigidBody& body) { scene_->Remove(body); }
void Physics::SynchroniseMoved() { scene_->SynchroniseMoved(); }

}  // namespace Waystrike::Engine
