// What the frame visits of the components: the start queue (created and not yet started, in
// creation order) and the per-frame list (the components whose type has a per-frame hook, in
// creation order). The world owns one; the lifecycle keeps it up to date.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Handle.hpp"

namespace Waystrike::Engine {

class Component;

class FrameList {
 public:
  /// A component just created: it waits for its start, and joins the per-frame list when its
  /// type has the hook.
  void Join(Component& component);
  /// A component that goes: its per-frame entry becomes a hole until the list is compacted.
  void Leave(Component& component);
  /// Keeps the component's per-frame entry equal to "started and switched on".
  void Refresh(const Component& component);
  /// Something was switched on, so a component waiting to start may be ready.
  void NoteSwitchOn() { ++switchesOn_; }
  /// The start hooks of the components that are ready, in creation order, those they create
  /// included; the others wait for a later frame.
  void RunStartHooks();
  /// The per-frame hooks, in creation order.
  void RunFrameHooks();
  /// Drops the holes once they are half the list: at the end of a frame only, never while the
  /// frame walks its entries.
  void Compact();

 private:
  /// A component whose type has a per-frame hook, with "started and switched on" kept in the
  /// pointer's low bit: the frame reads 8 bytes an entry, the flag with the pointer.
  class Slot {
   public:
    explicit Slot(Component* component) : bits_(reinterpret_cast<std::uintptr_t>(component)) {}
    Component* Get() const { return reinterpret_cast<Component*>(bits_ & ~kRuns); }
    bool Runs() const { return (bits_ & kRuns) != 0; }
    void SetRuns(bool runs) { bits_ = (bits_ & ~kRuns) | (runs ? kRuns : 0); }

   private:
    static constexpr std::uintptr_t kRuns = 1;
    std::uintptr_t bits_;
  };

  /// In creation order; a destroyed component leaves a null entry until the list is compacted.
  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
  std::vector<Handle> pendingStart_;  // created, not yet started, in creation order
  std::vector<Handle> startQueue_;
  std::vector<Handle> startDeferred_;
  // Components wait for their start while disabled or switched off, and only a switch can make
  // them ready: without one since the last pass, and with nothing new, the pass is skipped.
  std::uint64_t switchesOn_ = 0;
  std::uint64_t switchesOnSeen_ = 0;
  std::size_t startWaiting_ = 0;
};

}  // namespace Waystrike::Engine
