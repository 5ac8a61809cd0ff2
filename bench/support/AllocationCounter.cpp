#include "bench/support/AllocationCounter.hpp"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// Sanitizers bring their own malloc; there only operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
#define WAYSTRIKE_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAYSTRIKE_COUNT_MALLOC 0
#endif
#endif
#ifndef WAYSTRIKE_COUNT_MALLOC
#define WAYSTRIKE_COUNT_MALLOC 1
#endif

namespace {

// Initialised at compile time, so allocations made before `main` can already count. Relaxed order
// is enough because no other data depends on the number.
std::atomic<long> allocations{0};

}  // namespace

namespace Waystrike::Bench {
long AllocationCount() { return allocations.load(std::memory_order_relaxed); }
bool CountsMalloc() { return WAYSTRIKE_COUNT_MALLOC != 0; }
}  // namespace Waystrike::Bench

#if WAYSTRIKE_COUNT_MALLOC
// Libraries (Bullet among them) allocate through malloc: every allocation of the process is
// counted here, on its way to glibc's own allocator.
extern "C" {
// glibc's own entry points, declared by hand. Calling `std::malloc` from the replacements would
// lead back into them without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}
// Each call counts as one, even if the block stays where it is.
void* realloc(void* memory, std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(memory, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  *out = __libc_memalign(alignment, size);
  // Reports failure through the return value, as POSIX asks, not through `errno`.
  return *out ? 0 : ENOMEM;
}
// Frees are not counted: the counter is a running total, not the number of live blocks.
void free(void* memory) noexcept { __libc_free(memory); }
}
#endif

namespace {

void* AllocateOrNull(std::size_t size) noexcept {
  if (!WAYSTRIKE_COUNT_MALLOC) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* Allocate(std::size_t size) {
  if (void* memory = AllocateOrNull(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// GCC cannot see that these replace the global allocation functions.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms too (the standard library's temporary buffers use them): what one of them
// gives, the counting delete frees, so it must come from the same malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
