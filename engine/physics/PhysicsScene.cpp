// The physics world behind Physics: Bullet keeps the shapes in its broadphase and runs the
// rigid-body dynamics; this side keeps colliders and bodies in step with their objects,
// answers casts with exact shape tests and reports trigger enters.
#include "engine/physics/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {

namespace {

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
    if (distance && (!hit_ || *distance < best_ || (*distance == best_ && Earlier(*collider->collider)))) {
      best_ = *distance;
      hit_ = RayHit{origin_ + direction_ * *distance, normal, *distance, collider->collider};
    }
    return true;
  }

  const std::optional<RayHit>& Hit() const { return hit_; }

 private:
  // Of two struck at the same distance, the pick must not hang on the shape of Bullet's tree,
  // which depends on the order colliders joined it.
  bool Earlier(const Collider& collider) const {
    return HandleLess(collider.SelfHandle(), hit_->collider->SelfHandle());
  }

  Vector3 origin_, direction_;
  float best_;
  std::optional<RayHit> hit_;
};

}  // namespace

btDefaultCollisionConstructionInfo PhysicsScene::PoolSizes() {
  // Bullet fills its pools when the world is made; its own 4,096 of each cost a level about
  // 4 MB to clear. Contacts beyond these come from the heap.
  btDefaultCollisionConstructionInfo sizes;
  sizes.m_defaultMaxPersistentManifoldPoolSize = 1024;
  sizes.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return sizes;
}

PhysicsScene::PhysicsScene(World& world) : world_(world) {
  dynamics_.setGravity(btVector3(0, -9.81f, 0));
  // Colliders are moved by hand and their bounds updated then; Bullet updates only bodies.
  dynamics_.setForceUpdateAllAabbs(false);
  // New and moved bounds are paired at the next step, all at once, rather than each on its own
  // as it comes: a level's thousands of colliders join for the cost of putting them in the tree.
  broadphase_.m_deferedcollide = true;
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
  JoinWaiting();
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
  // Watched, the object lists itself when it moves: a cast or a step looks only at those.
  collider.GetObject().Watch();
  Synchronise(*colliders_.back());
}

void PhysicsScene::Remove(Collider& collider) {
  ColliderProxy& proxy = *collider.proxy_;
  const Handle handle = collider.SelfHandle();
  triggers_.Forget(handle);
  BodyProxy* body = BodyOf(collider.GetObject());
  if (body != nullptr) TakeOut(*body);
  Unplace(proxy);
  collider.proxy_ = nullptr;
  collider.Forget();
  collider.GetObject().Unwatch();
  auto siblings = collidersOf_.find(&collider.GetObject());
  std::erase(siblings->second, &proxy);
  if (siblings->second.empty()) collidersOf_.erase(siblings);
  const std::size_t index = proxy.index;
  colliders_[index] = std::move(colliders_.back());
  colliders_[index]->index = index;
  colliders_.pop_back();
  if (body != nullptr) Rebuild(*body);
}

void PhysicsScene::SynchroniseFields() {
  // By index: a new shape can rebuild a body, which never adds or removes colliders.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    ColliderProxy& proxy = *colliders_[i];
    if (proxy.applied != proxy.collider->Current()) Synchronise(proxy);
  }
}

void PhysicsScene::SynchroniseMoved() {
  world_.TakeMoved(moved_);
  for (const Object* object : moved_) {
    // A copy: a new shape may rebuild a body, which regroups the object's colliders.
    const std::vector<ColliderProxy*>& colliders = CollidersOf(*object);
    for (std::size_t i = 0; i < colliders.size(); ++i) Synchronise(*colliders[i]);
  }
}

void PhysicsScene::Synchronise(ColliderProxy& proxy) {
  Collider& collider = *proxy.collider;
  const ChangeVersion stamp = PoseStamp(collider.GetObject());
  const Collider::Change change = collider.Synchronise(stamp, proxy.applied);
  if (change == Collider::Change::None) return;
  const bool wasPlaced = proxy.placed;
  if (change == Collider::Change::Moved && wasPlaced && collider.valid_) {
    proxy.object.setWorldTransform(PoseOf(collider.volume_));
    if (!proxy.waiting) dynamics_.updateSingleAabb(&proxy.object);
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
  proxy.isTrigger = proxy.applied->isTrigger;
  placedTriggers_ += proxy.isTrigger ? 1 : 0;
  proxy.object.setCollisionShape(proxy.shape.get());
  proxy.object.setWorldTransform(PoseOf(collider.volume_));
  proxy.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (proxy.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  proxy.placed = true;
  proxy.waiting = true;
  proxy.waitingIndex = waiting_.size();
  waiting_.push_back(&proxy);
}

void PhysicsScene::Unplace(ColliderProxy& proxy) {
  if (!proxy.placed) return;
  proxy.placed = false;
  placedTriggers_ -= proxy.isTrigger ? 1 : 0;
  if (!proxy.waiting) {
    dynamics_.removeCollisionObject(&proxy.object);
    return;
  }
  proxy.waiting = false;
  waiting_[proxy.waitingIndex] = waiting_.back();
  waiting_[proxy.waitingIndex]->waitingIndex = proxy.waitingIndex;
  waiting_.pop_back();
}

void PhysicsScene::JoinWaiting() {
  // In bit-reversed order of their places in the batch: neighbours in the level land far
  // apart in the sequence, which keeps Bullet's tree shallow.
  int bits = 0;
  while ((std::size_t{1} << bits) < waiting_.size()) ++bits;
  for (std::size_t turn = 0; turn < (std::size_t{1} << bits); ++turn) {
    std::size_t index = 0;
    for (int bit = 0; bit < bits; ++bit) index |= ((turn >> bit) & 1) << (bits - 1 - bit);
    if (index >= waiting_.size()) continue;
    ColliderProxy& proxy = *waiting_[index];
    proxy.waiting = false;
    proxy.group = GroupOf(proxy);
    dynamics_.addCollisionObject(&proxy.object, proxy.group, proxy.group == kStaticGroup ? kBodyGroup : 0);
    // Asleep, Bullet leaves its bounds alone; they change only when its object moves.
    proxy.object.forceActivationState(ISLAND_SLEEPING);
  }
  waiting_.clear();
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
    if (!proxy->placed || proxy->waiting) continue;  // a waiting one takes its group as it joins
    const int group = GroupOf(*proxy);
    if (group == proxy->group) continue;
    if (group == kQueryGroup) {
      // Joining a body: it stays in the broadphase and only stops pairing, which is cheap.
      btBroadphaseProxy& handle = *proxy->object.getBroadphaseHandle();
      handle.m_collisionFilterGroup = group;
      handle.m_collisionFilterMask = 0;
      broadphase_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(&handle, &dispatcher_);
      proxy->group = group;
      continue;
    }
    // Pairing again needs the broadphase to look for its partners: only a fresh entry does that.
    Unplace(*proxy);
    Place(*proxy);
  }
}

// --- the step and triggers ---

void PhysicsScene::FixedStep(float step) {
  SynchroniseFields();
  SynchroniseMoved();
  for (auto& proxy : bodies_) Prepare(*proxy);
  JoinWaiting();
  if (bodies_.empty()) {
    // Colliders alone: a step would only pass over every one of them four times to find each
    // asleep. Their bounds are already up to date; only the broadphase has work (new pairs,
    // its tree's upkeep), the same work the step would give it.
    broadphase_.calculateOverlappingPairs(&dispatcher_);
  } else {
    dynamics_.stepSimulation(step, 0, step);  // no sub-steps: exactly one step of `step`
  }
  for (auto& proxy : bodies_) WriteBack(*proxy);
  SynchroniseMoved();
  JoinWaiting();
  triggers_.Find(colliders_, placedTriggers_ > 0);
  triggers_.Report();
}

}  // namespace Waystrike::Engine
