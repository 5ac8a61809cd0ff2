// The hook order of objects becoming on or off in the hierarchy, kept in one place:
// parents before children, components in order; created once, then switched on.
#pragma once

namespace Waystrike::Engine {

class Object;
class Component;

class Lifecycle {
 public:
  /// Runs the hooks for a change of the object's on-ness, if it changed (`wasOn`: before).
  static void Changed(Object& object, bool wasOn);
  /// The object has just become on in the hierarchy.
  static void Activate(Object& object);
  /// The object has just stopped being on: switched-off hooks, then its routines end.
  static void Deactivate(Object& object);
  /// A component added to an object that is on.
  static void ActivateComponent(Component& component);
  static void SwitchOn(Component& component);
  static void SwitchOff(Component& component);
  /// The start hook is about to run.
  static void Started(Component& component);

 private:
  /// Keeps the component's entry in the per-frame list equal to "started and switched on".
  static void RefreshFrameSlot(Component& component);
};

}  // namespace Waystrike::Engine
