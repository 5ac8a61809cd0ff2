/*
 * Objects pass from Grow into a queue of spares, through TakeSpare and Take to the caller, and
 * back to the queue's end by Recycle. `taken_` marks the queue's front, and `inUse_` sizes the
 * next growth. Without `kPools` the queue stays empty: Take allocates and Recycle deletes.
 */
#include "engine/scene/ObjectPool.hpp"

#include <algorithm>

#include "engine/scene/Object.hpp"
#include "engine/base/Pools.hpp"

namespace Waystrike::Engine {

ObjectPool::~ObjectPool() {
  // Entries before `taken_` belong to their takers, so starting from 0 would delete objects still
  // in use.
  for (std::size_t i = taken_; i < spares_.size(); ++i) delete spares_[i];
}

Object& ObjectPool::Take(std::string_view name) {
  Object* object = nullptr;
  if (!kPools) {
    object = new Object(world_, std::string(name));
  } else {
    object = &TakeSpare();
    object->Reset(name);
  }
  ++inUse_;
  return *object;
}

Object& ObjectPool::TakeForTemplate(std::string name) {
  auto* object = new Object(world_, std::move(name));
  ++inUse_;
  return *object;
}

Object& ObjectPool::TakeSpare() {
  if (taken_ == spares_.size()) {
    spares_.clear();
    taken_ = 0;
    // A population that wavers around its size (projectiles) finds objects ready.
    Grow(std::max<std::size_t>(16, inUse_));
  }
  Object& object = *spares_[taken_++];
  // The taken front goes once it is the larger part: amortised constant, and no allocation.
  if (taken_ * 2 > spares_.size()) {
    // With 16 spares the ninth take gives 18 > 16: nine entries are erased and the other seven
    // move to the front.
    spares_.erase(spares_.begin(), spares_.begin() + static_cast<std::ptrdiff_t>(taken_));
    taken_ = 0;
  }
  return object;
}

void ObjectPool::Reserve(std::size_t count) {
  const std::size_t spare = spares_.size() - taken_;
  if (kPools && spare < count) Grow(count - spare);
}

void ObjectPool::Grow(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    auto* object = new Object(world_, std::string());
    // Reserved before Recycle, whose clear() empties the list but keeps this capacity.
    object->components_.reserve(4);
    Recycle(*object);
    ++inUse_;  // Recycle counted it out
  }
}

void ObjectPool::Recycle(Object& object) {
  --inUse_;
  HandleTable::Release(object.handle_);
  object.handle_ = {};
  object.children_.clear();
  object.components_.clear();
  if (kPools) {
    spares_.push_back(&object);
  } else {
    delete &object;
  }
}

}  // namespace Waystrike::Engine
