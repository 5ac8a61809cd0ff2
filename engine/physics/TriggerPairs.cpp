/*
 * Finds which colliders overlap a placed trigger and tells both sides when an overlap begins. Find
 * takes candidates from the broadphase by bounds, keeps those whose shapes really touch, and
 * compares them with touching_, the sorted result of the look before. New pairs go into entered_,
 * which Report then walks, so Report must follow Find. Pairs hold handles, since hooks can remove
 * colliders during the report.
 */
#include "engine/physics/TriggerPairs.hpp"

#include <algorithm>

#include "engine/physics/PhysicsScene.hpp"

namespace Waystrike::Engine {
namespace {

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
    // Distance is negative when the shapes cut into each other and 0 when they just touch: -0.02
    // counts, a gap of 0.01 does not.
    if (point.getDistance() <= 0) overlapping = true;
    return 0;
  }
};

}  // namespace

bool TriggerPairs::Pair::operator<(const Pair& other) const {
  return first != other.first ? HandleLess(first, other.first) : HandleLess(second, other.second);
}

void TriggerPairs::Forget(Handle collider) {
  // Erasing keeps the remaining pairs in order, which the binary search in Find relies on.
  std::erase_if(touching_, [collider](const Pair& pair) { return pair.first == collider || pair.second == collider; });
}

bool TriggerPairs::Overlap(ColliderProxy& a, ColliderProxy& b) {
  OverlapTest test;
  collisions_.contactPairTest(&a.object, &b.object, test);
  return test.overlapping;
}

void TriggerPairs::Find(const std::vector<std::unique_ptr<ColliderProxy>>& colliders, bool anyTrigger) {
  found_.clear();
  // Without triggers the loop is skipped and found_ stays empty, so touching_ ends up empty too.
  for (std::size_t i = 0; anyTrigger && i < colliders.size(); ++i) {
    ColliderProxy& trigger = *colliders[i];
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
      // Of two triggers with handles ordered 3 before 7, only the turn of 3 gets here and stores
      // {3, 7}, so the pair compares equal at the next look.
      if (Overlap(trigger, *other)) found_.push_back({self, handle});
    }
  }
  entered_.clear();
  for (const Pair& pair : found_) {
    if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
    entered_.push_back(pair);
  }
  // Sorted only after entered_ was filled in the order found; the swap then makes this look the
  // one the next is compared with.
  std::sort(found_.begin(), found_.end());
  touching_.swap(found_);
}

void TriggerPairs::Report() {
  const auto notify = [](Collider& receiver, Collider& other) {
    Object& object = receiver.GetObject();
    // By index: a hook may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) object.Components()[i]->OnTriggerEnter(other);
  };
  // A hook that removes a collider leads to Forget, which changes touching_ but not entered_, so
  // this loop stays valid.
  for (const Pair& pair : entered_) {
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

}  // namespace Waystrike::Engine
