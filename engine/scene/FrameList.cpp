#include "engine/scene/FrameList.hpp"

#include <algorithm>

#include "engine/registry/Registry.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Lifecycle.hpp"

namespace Waystrike::Engine {

static_assert(alignof(Component) > 1, "a per-frame entry keeps its flag in the pointer's low bit");

void FrameList::Join(Component& component) {
  pendingStart_.push_back(component.SelfHandle());
  if (component.Type().hasFrameHook) {
    component.frameSlot_ = slots_.size();
    slots_.emplace_back(&component);
  }
}

void FrameList::Leave(Component& component) {
  if (component.frameSlot_ == Component::kNoSlot) return;
  slots_[component.frameSlot_] = Slot(nullptr);
  ++holes_;
}

void FrameList::Refresh(const Component& component) {
  if (component.frameSlot_ == Component::kNoSlot) return;
  // Switched on means enabled on an object that is on in the hierarchy.
  slots_[component.frameSlot_].SetRuns(component.started_ && component.switchedOn_);
}

void FrameList::RunStartHooks() {
  // Components made by a start hook start in the same pass; those not ready (disabled, or
  // on a switched-off object) wait, in creation order, for a later frame.
  if (pendingStart_.size() == startWaiting_ && switchesOn_ == switchesOnSeen_) return;
  switchesOnSeen_ = switchesOn_;  // before the hooks: a switch they make is seen next frame
  startDeferred_.clear();
  while (!pendingStart_.empty()) {
    startQueue_.clear();
    std::swap(startQueue_, pendingStart_);
    for (Handle handle : startQueue_) {
      auto* component = static_cast<Component*>(HandleTable::Resolve(handle));
      if (component == nullptr || component->started_) continue;
      if (!component->IsActiveAndEnabled()) {
        startDeferred_.push_back(handle);
        continue;
      }
      Lifecycle::Started(*component);
      component->Start();
    }
  }
  std::swap(pendingStart_, startDeferred_);
  startWaiting_ = pendingStart_.size();
}

void FrameList::RunFrameHooks() {
  // By index over the count at the start: hooks may add components (they start next frame).
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (slots_[i].Runs()) slots_[i].Get()->OnFrame();
  }
}

void FrameList::Compact() {
  if (holes_ * 2 <= slots_.size()) return;
  std::erase_if(slots_, [](const Slot& slot) { return slot.Get() == nullptr; });
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].Get()->frameSlot_ = i;
  holes_ = 0;
}

}  // namespace Waystrike::Engine
