// Generational handles: the basis of every weak reference to an object or component.
// One table serves the whole process so that a handle from an earlier scene or world can
// never alias a newer target.
#pragma once

#include <cstdint>

namespace Waystrike::Engine {

/// Identifies a live target; a zero generation means "unset".
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const Handle&) const = default;
};

/// The process-wide table of targets behind handles. Single-threaded, like the rest of the engine.
class HandleTable {
 public:
  static Handle Acquire(void* target);
  /// Makes every handle to the slot stale.
  static void Release(Handle handle);
  /// The target, or null when the handle is unset or stale. Inline: every `Ref` read comes here.
  static void* Resolve(Handle handle) {
    // A slot's generation is never 0, so an unset handle never matches.
    if (handle.index >= count_) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.target : nullptr;
  }

  struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
  };

 private:
  // A view of the table's storage, republished when it grows. Plain values, so they are valid
  // (an empty table) before any static constructor runs.
  static inline Slot* slots_ = nullptr;
  static inline std::uint32_t count_ = 0;
};

}  // namespace Waystrike::Engine
