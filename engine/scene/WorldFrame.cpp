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
    extensions_.FixedStep(kFixedStep);
  }
  frameList_.RunStartHooks();
  // After the start hooks, so that a click in a level's first frame finds it started.
  DispatchInterfaceEvents();
  frameList_.RunFrameHooks();
  scheduler_.Resume();
  EndFrame();
}

void World::DispatchInterfaceEvents() {
  if (interfaceEvents_.empty()) return;
  std::vector<std::function<void()>> events = std::move(interfaceEvents_);
  interfaceEvents_.clear();
  for (const auto& event : events) event();
}

void World::DestroyDue() {
  delayedDestroys_.TakeDue(time_.TimeSinceStart(), dueNow_);
  for (Handle handle : dueNow_) {
    if (auto* object = static_cast<Object*>(HandleTable::Resolve(handle))) Destroy(*object);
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
    frameList_.Leave(*component);
    delete component;
  }
  pool_.Recycle(object);
}

void World::EndFrame() {
  DestroyDue();
  RemoveDestroyed();
  extensions_.EndFrame();
  scenes_.LoadRequested();
  Compact();
  settings_->Flush();
}

}  // namespace Waystrike::Engine
