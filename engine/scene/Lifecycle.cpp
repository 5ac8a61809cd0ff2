/*
 * Turns a change in an object's on-ness into component hooks, handling its own components first
 * and then the children whose own switch is on. Activation creates a component once and then
 * switches it on; deactivation switches it off and ends its routines. Hooks may switch objects
 * again in the middle of a walk, so the loops recheck the on state before each step and go by
 * index, which stays usable if a hook adds an entry.
 */
#include "engine/scene/Lifecycle.hpp"

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

void Lifecycle::ActivateComponent(Component& component) {
  Object& object = component.GetObject();
  if (!component.created_) {
    // Set before the hook runs, so that an activation nested inside OnCreated cannot create the
    // component a second time.
    component.created_ = true;
    World& world = object.GetWorld();
    component.createdIndex_ = world.created_.size();
    world.created_.push_back(&component);
    world.frameList_.Join(component);
    component.OnCreated();
  }
  // The created hook may have switched the object off (enemies hide themselves this way).
  if (object.ActiveInHierarchy() && component.enabled_) SwitchOn(component);
}

void Lifecycle::Changed(Object& object, bool wasOn) {
  const bool isOn = object.ActiveInHierarchy();
  // Switching an object under a parent that is off leaves its on-ness unchanged, so no hook runs.
  if (!object.live_ || wasOn == isOn) return;
  if (isOn) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Lifecycle::Activate(Object& object) {
  if (!object.live_) return;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.ActiveInHierarchy()) return;
    ActivateComponent(*object.components_[i]);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.ActiveInHierarchy()) return;
    Object& child = *object.children_[i];
    if (child.activeSelf_) Activate(child);
  }
}

void Lifecycle::Deactivate(Object& object) {
  if (!object.live_) return;
  Scheduler& scheduler = object.GetWorld().GetScheduler();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    // A hook may have switched the object back on; its own activation took over then.
    if (object.ActiveInHierarchy()) return;
    Component& component = *object.components_[i];
    SwitchOff(component);
    // Runs even when SwitchOff returned early, so a component that was already off loses its
    // routines too.
    scheduler.StopAll(component);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (object.ActiveInHierarchy()) return;
    Object& child = *object.children_[i];
    if (child.activeSelf_) Deactivate(child);
  }
}

void Lifecycle::SwitchOn(Component& component) {
  if (component.switchedOn_) return;
  // The flag and the frame slot change before the hook, so a hook that switches the component off
  // again starts from a settled state.
  component.switchedOn_ = true;
  component.GetWorld().frameList_.NoteSwitchOn();
  RefreshFrameSlot(component);
  component.OnSwitchedOn();
}

void Lifecycle::SwitchOff(Component& component) {
  if (!component.switchedOn_) return;
  component.switchedOn_ = false;
  RefreshFrameSlot(component);
  component.OnSwitchedOff();
}

void Lifecycle::Started(Component& component) {
  component.started_ = true;
  RefreshFrameSlot(component);
}

void Lifecycle::RefreshFrameSlot(Component& component) { component.GetWorld().frameList_.Refresh(component); }

}  // namespace Waystrike::Engine
