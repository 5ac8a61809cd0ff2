// The frame: fixed steps, start hooks, interface events, per-frame hooks, routines, and the end
// of the frame that removes destroyed objects and loads a requested scene.
#include <algorithm>

#include "engine/scene/Lifecycle.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"

namespace Waystrike::Engine {

void World::PostInterfaceEvent(std::function<void()> event) { interfaceEvents_.push_back(std::move(event)); }

void World::Step(float realDeltaTime) {
  input_.BeginFrame(realDeltaTime);
  time_.BeginFrame(realDeltaTime);
  fixedAccumulator_ += time_.DeltaTime();
  while (fixedAccumulator_ >= kFixedStep - 1e-7) {
    fixedAccumulator_ -= kFixedStep;
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->FixedStep(kFixedStep);
  }
  RunStartHooks();
  // After the start hooks, so that a click in a level's first frame finds it started.
  DispatchInterfaceEvents();
  RunFrameHooks();
  scheduler_.Resume();
  EndFrame();
}

void World::DispatchInterfaceEvents() {
  if (interfaceEvents_.empty()) return;
  std::vector<std::function<void()>> events = std::move(interfaceEvents_);
  interfaceEvents_.clear();
  for (const auto& event : events) event();
}

void World::RunStartHooks() {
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

void World::RunFrameHooks() {
  // By index over the count at the start: hooks may add components (they start next frame).
  const std::size_t count = frameSlots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (frameSlots_[i].Runs()) frameSlots_[i].Get()->OnFrame();
  }
}

void World::DestroyDue() {
  const double now = time_.TimeSinceStart();
  while (!delayedDestroy_.empty() && now >= delayedDestroy_.front().due - 1e-6) {
    std::pop_heap(delayedDestroy_.begin(), delayedDestroy_.end(), std::greater<>());
    dueNow_.push_back(delayedDestroy_.back());
    delayedDestroy_.pop_back();
  }
  if (dueNow_.empty()) return;
  std::sort(dueNow_.begin(), dueNow_.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const DelayedDestroy& entry : dueNow_) {
    if (auto* object = static_cast<Object*>(HandleTable::Resolve(entry.object))) Destroy(*object);
  }
  dueNow_.clear();
}

void World::RemoveDestroyed() {
  // Switched-off hooks may destroy more objects; they join this same pass.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    auto* object = static_cast<Object*>(HandleTable::Resolve(pendingDestroy_[i]));
    if (object == nullptr || object->removing_) continue;
    const bool wasOn = object->ActiveInHierarchy();
    object->removing_ = true;
    object->RefreshOnness();
    if (wasOn) Lifecycle::Deactivate(*object);
  }
  for (Handle handle : pendingDestroy_) {
    if (auto* object = static_cast<Object*>(HandleTable::Resolve(handle))) DeleteTree(*object, true);
  }
  pendingDestroy_.clear();
}

void World::DeleteTree(Object& object, bool detach) {
  ++hierarchyEpoch_;
  if (detach) Detach(object);
  for (Object* child : object.children_) {
    child->parent_ = nullptr;
    DeleteTree(*child, false);
  }
  object.children_.clear();
  for (Component* component : object.components_) {
    scheduler_.StopAll(*component);
    if (component->created_) {
      created_[component->createdIndex_] = nullptr;
      ++createdHoles_;
    }
    if (component->frameSlot_ != Component::kNoSlot) {
      frameSlots_[component->frameSlot_] = FrameSlot(nullptr);
      ++frameHoles_;
    }
    delete component;
  }
  Recycle(object);
}

void World::EndFrame() {
  DestroyDue();
  RemoveDestroyed();
  for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->EndFrame();
  if (sceneRequested_) {
    sceneRequested_ = false;
    LoadSceneNow(pendingScene_);
  }
  Compact();
  settings_->Flush();
}

}  // namespace Waystrike::Engine
