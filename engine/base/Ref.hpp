// Weak references to objects and components: a destroyed target reads as unset.
#pragma once

#include <cassert>
#include <type_traits>

#include "engine/base/Handle.hpp"

namespace Waystrike::Engine {

class Object;
class Component;

/// The untyped part of every reference; the registry reads and writes handles through it.
class RefBase {
 public:
  Handle GetHandle() const { return handle_; }
  void SetHandle(Handle handle) { handle_ = handle; }

 protected:
  Handle handle_;
};

/// A weak reference to an `Object` or to a component of type `T`.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { handle_ = target ? target->SelfHandle() : Handle{}; }

  T* Get() const {
    void* target = HandleTable::Resolve(handle_);
    if (target == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return static_cast<Object*>(target);
    } else {
      return static_cast<T*>(static_cast<Component*>(target));
    }
  }
  /// Access to a target known to be live. Through an unset or stale reference it is a
  /// programming fault, asserted in debug builds; `Get()` and the bool test are the checked ways.
  T* operator->() const { return Live(); }
  T& operator*() const { return *Live(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { handle_ = {}; }

 private:
  T* Live() const {
    T* target = Get();
    assert(target != nullptr && "access through an unset or stale Ref: test it first, or use Get()");
    return target;
  }
};

}  // namespace Waystrike::Engine
