#include "engine/routine/Routine.hpp"

#include <array>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

// Coroutine frames are recycled by size class, so starting routines in a steady game
// allocates nothing once the pool has warmed up.
class FramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

  void* Take(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    auto& freeList = free_[sizeClass];
    if (freeList.empty()) return ::operator new((sizeClass + 1) * kGranule);
    void* frame = freeList.back();
    freeList.pop_back();
    return frame;
  }

  void Give(void* frame, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
      ::operator delete(frame);
      return;
    }
    free_[sizeClass].push_back(frame);
  }

  ~FramePool() {
    for (auto& freeList : free_) {
      for (void* frame : freeList) ::operator delete(frame);
    }
  }

 private:
  static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
  std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
  static FramePool pool;
  return pool;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // Routines run inside the frame step; an escaping exception would leave the scheduler
  // half-way through the frame, so it is fatal and reported.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error("a routine threw: {}", error.what());
  } catch (...) {
    Log::Error("a routine threw an unknown exception");
  }
  std::abort();
}

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Take(size); }

void Routine::promise_type::operator delete(void* pointer, std::size_t size) { Pool().Give(pointer, size); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle handle) const noexcept {
  Routine::promise_type& promise = handle.promise();
  promise.waitKind = kind;
  promise.waitSeconds = seconds;
}

}  // namespace Waystrike::Engine
