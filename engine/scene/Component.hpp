// The base of every component: its object, its enabled flag, the engine's hooks and the
// routines and delayed calls it owns.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/base/Ref.hpp"
#include "engine/registry/Argument.hpp"
#include "engine/registry/Name.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {

class Object;
class World;
class Collider;
class Marks;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // Components come from size-class pools: copying and destroying a steady stream of them
  // (projectiles) allocates nothing once the pools have grown.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  Object& GetObject() const { return *object_; }
  inline World& GetWorld() const;  // defined with Object, in Object.hpp
  const TypeInfo& Type() const { return *type_; }
  Handle SelfHandle() const { return handle_; }

  bool Enabled() const { return enabled_; }
  /// Runs the switched-on / switched-off hook when the object is on.
  void SetEnabled(bool enabled);
  /// Enabled and on a switched-on object.
  bool IsActiveAndEnabled() const;

  // --- hooks, called by the engine ---
  /// Once, the first time the object is on in the hierarchy.
  virtual void OnCreated() {}
  virtual void OnSwitchedOn() {}
  virtual void OnSwitchedOff() {}
  /// Once, before the first per-frame call.
  virtual void Start() {}
  virtual void OnFrame() {}
  /// Another collider began to overlap a trigger collider of this object (or this object's
  /// collider entered a trigger).
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  /// Editor only: the designer changed a value.
  virtual void OnValueChanged() {}
  /// Editor only: draw layout marks.
  virtual void OnDrawMarks(Marks& marks) const { (void)marks; }

  // --- routines and delayed calls ---
  /// Runs `routine` at once up to its first wait; it then belongs to this component.
  /// Refused (an error log, the routine discarded) while the object is switched off.
  /// A `name` lets the routine be stopped by name.
  RoutineId StartRoutine(Routine routine, RoutineName name = {});
  /// Starts the routine this type registered under `name`, with an optional argument.
  RoutineId StartRoutine(RoutineName name, const Argument& argument = {});
  /// Stops every running instance of that name on this component.
  void StopRoutine(RoutineName name);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls the operation registered under `name` after `delay` scaled seconds, unless the
  /// object was destroyed by then.
  void Invoke(MessageName name, float delay);

 private:
  friend class Object;
  friend class World;
  friend class Lifecycle;
  friend class FrameList;
  friend class Scheduler;

  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool created_ = false;
  bool switchedOn_ = false;  // a switched-on hook ran without its switched-off pair yet
  bool started_ = false;
  int routineCount_ = 0;
  std::size_t createdIndex_ = 0;  // place in the world's creation order
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
  std::size_t frameSlot_ = kNoSlot;  // place in the world's per-frame list, for types with a per-frame hook
};

/// The component `ref` refers to as the interface `I` it implements, or null (unset, destroyed,
/// or not an `I`). This is how code that only declares `T` reaches the component.
template <class I, class T>
I* InterfaceOf(const Ref<T>& ref) {
  return dynamic_cast<I*>(static_cast<Component*>(HandleTable::Resolve(ref.GetHandle())));
}

}  // namespace Waystrike::Engine

#include "engine/scene/TypeBuilder.hpp"
#include "engine/scene/Object.hpp"
