// Routines: C++20 coroutines that run a step, wait, and go on. They belong to a component and
// end when they return, when stopped, or when their object is switched off or destroyed.
// Keep routine bodies plain (named locals, member functions): no lambdas as coroutines, no
// temporaries with destructors inside co_await expressions.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace Waystrike::Engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds };

/// Identifies one started routine; zero is "none".
struct RoutineId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double waitSeconds = 0;
    double waitStart = 0;
    std::uint64_t waitFrame = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    /// Frames come from the engine's pool, so a steady frame allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over (to the scheduler).
  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

/// What a routine awaits: `co_await Wait::ScaledSeconds(0.5f);`. Whoever resumed the routine
/// stamps the wait's start once the routine has suspended.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

namespace Wait {
/// Resumes on the first frame by which scaled time has advanced `seconds`; never while time
/// stands still, except for 0, which resumes next frame.
inline WaitAwaiter ScaledSeconds(double seconds) { return {WaitKind::ScaledSeconds, seconds}; }
/// The same in real (unscaled) time.
inline WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }
/// Resumes next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
}  // namespace Wait

}  // namespace Waystrike::Engine
