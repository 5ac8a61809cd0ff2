// Where the engine's JSON values keep their parts (objects, arrays, texts):
// size-class free lists filled from large blocks, so that reading a level file
// of some 100,000 values costs a few hundred heap allocations, and its values'
// memory serves the next file once it goes.
#pragma once

#include <cstddef>

namespace Waystrike::Engine {

namespace JsonPool {

/// Room for `bytes`, aligned as the heap aligns; small sizes come from the free
/// lists.
void* Allocate(std::size_t bytes);
/// Gives back what Allocate(bytes) handed out, with the same `bytes`.
void Free(void* memory, std::size_t bytes) noexcept;

}  // namespace JsonPool

/// The allocator of `Json`: stateless, every instance the same pool.
template <class T>
struct JsonAllocator {
  using value_type = T;

  JsonAllocator() = default;
  template <class U>
  JsonAllocator(const JsonAllocator<U>&) noexcept {}  // NOLINT: allocators convert implicitly

  T* allocate(std::size_t count) { return static_cast<T*>(JsonPool::Allocate(count * sizeof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept { JsonPool::Free(memory, count * sizeof(T)); }

  template <class U>
  bool operator==(const JsonAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace Waystrike::Engine
