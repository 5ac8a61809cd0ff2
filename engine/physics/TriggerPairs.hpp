// Inside the physics extension: which colliders overlap a trigger after a step, found through
// the broadphase and tested shape against shape, and the overlaps that began, reported to the
// components of both sides. Only engine/physics sources include this header.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/Handle.hpp"

class btBroadphaseInterface;
class btCollisionWorld;

namespace Waystrike::Engine {

struct ColliderProxy;

class TriggerPairs {
 public:
  TriggerPairs(btBroadphaseInterface& broadphase, btCollisionWorld& collisions)
      : broadphase_(broadphase), collisions_(collisions) {}

  /// A collider that leaves touches nothing any more: a later overlap is a new one.
  void Forget(Handle collider);
  /// The overlaps of the placed triggers among `colliders` now (none when `anyTrigger` is
  /// false), and which of them began since the last look.
  void Find(const std::vector<std::unique_ptr<ColliderProxy>>& colliders, bool anyTrigger);
  /// OnTriggerEnter on the components of both sides of each overlap that began, in the order
  /// found; a side that an earlier hook switched off or destroyed ends its pair's report.
  void Report();

 private:
  struct Pair {
    Handle first, second;
    bool operator<(const Pair& other) const;
    bool operator==(const Pair&) const = default;
  };

  bool Overlap(ColliderProxy& a, ColliderProxy& b);

  btBroadphaseInterface& broadphase_;
  btCollisionWorld& collisions_;
  std::vector<Pair> touching_;  // sorted
  std::vector<Pair> found_;     // the overlaps of this look, in order
  std::vector<Pair> entered_;   // the overlaps that began at this look, in order
  std::vector<ColliderProxy*> candidates_;
};

}  // namespace Waystrike::Engine
