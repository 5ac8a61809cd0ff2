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
  /// The target, or null when the handle is unset or stale.
  static void* Resolve(Handle handle);
};

}  // namespace Waystrike::Engine
