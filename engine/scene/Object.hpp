// A scene object: name, tag, switched-on flag, transform with parent and ordered children,
// and its components in order.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/math/Math.hpp"
#include "engine/scene/Transform.hpp"

namespace Waystrike::Engine {

class Component;
class World;
struct TypeInfo;

/// Aligned to a cache line, so that its transform shares the first one with the links a move reads.
class alignas(64) Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  World& GetWorld() const { return *world_; }
  Handle SelfHandle() const { return handle_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own switch.
  bool ActiveSelf() const { return activeSelf_; }
  /// On when it and all of its parents are switched on (kept up to date, not walked).
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Runs the switched-on / switched-off hooks of every object whose on-ness changes.
  void SetActive(bool active);
  /// True while the object is part of the scene (false while staged, and for templates).
  bool IsLive() const { return live_; }
  /// True once destroy was requested; the object goes at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // --- transform: local values are relative to the parent ---
  Vector3 LocalPosition() const { return transform_.position; }
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const { return transform_.rotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalEulerAngles() const { return Math::ToEuler(transform_.rotation); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Math::FromEuler(degrees)); }
  Vector3 LocalScale() const { return transform_.scale; }
  void SetLocalScale(Vector3 scale);

  // The world pose of a root is its local one; the inline fast paths keep turning and flying cheap.
  Vector3 Position() const {
    return parent_ ? parent_->TransformPoint(transform_.position) : transform_.position;
  }
  void SetPosition(Vector3 position);
  Quaternion Rotation() const {
    if (parent_ == nullptr) return transform_.rotation;
    Refresh();
    return transform_.worldRotation;
  }
  void SetRotation(Quaternion rotation);
  /// Turns the forward axis along `direction` (up as near world up as it goes); a direction of
  /// no length leaves the rotation as it is.
  void FaceAlong(Vector3 direction);
  /// Turns the forward axis toward the world point `point`; none when the point is here.
  void FaceToward(Vector3 point) { FaceAlong(point - Position()); }
  Vector3 EulerAngles() const { return Math::ToEuler(Rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Math::FromEuler(degrees)); }
  /// Product of the scales up the hierarchy (ignores rotation between them).
  Vector3 LossyScale() const;
  Vector3 Forward() const { return Math::Forward(Rotation()); }
  Vector3 Right() const { return Math::Right(Rotation()); }
  Vector3 Up() const { return Math::Up(Rotation()); }
  /// Local point to world space, and back.
  Vector3 TransformPoint(Vector3 local) const {
    // glm's order for a matrix times (local, 1), without the row that is always (0, 0, 0, 1).
    const glm::mat4x3& m = WorldMatrix();
    return (m[0] * local.x + m[1] * local.y) + (m[2] * local.z + m[3]);
  }
  Vector3 InverseTransformPoint(Vector3 world) const;

  Object* Parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the scene root) at the end of its children.
  /// With `keepWorldPose` the world position, rotation and scale stay as they are.
  void SetParent(Object* parent, bool keepWorldPose = true);
  const std::vector<Object*>& Children() const { return children_; }
  /// A descendant by name or by path ("Empty/Full"), switched on or not; null when missing.
  Object* FindChild(std::string_view path) const;
  /// True when `ancestor` is this object or above it.
  bool IsChildOf(const Object& ancestor) const;

  // --- components ---
  template <class T>
  T& AddComponent();
  /// Adds a component of a registered type; on a live, switched-on object its created and
  /// switched-on hooks run inside the call.
  Component& AddComponent(const TypeInfo& type);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  std::span<Component* const> Components() const { return {components_.data(), components_.size()}; }

  /// Names from the root down, "Route/wp0".
  std::string Path() const;
  /// Incremented whenever this object's local transform changes.
  ChangeVersion TransformVersion() const { return transform_.version; }
  /// Changes whenever the world pose (this object's or any parent's transform, or the parent
  /// itself) may have changed since it was last read.
  ChangeVersion WorldVersion() const {
    Refresh();
    return transform_.worldVersion;
  }

  /// For engine extensions that follow objects (physics): while watched, an object whose world
  /// pose changes is listed for `World::TakeMoved`. Watches are counted.
  void Watch();
  void Unwatch();

 private:
  friend class World;
  friend class Lifecycle;
  friend class ObjectPool;
  friend class SceneLoader;
  Object(World& world, std::string name);
  void TouchTransform();
  /// The world pose of this object and its descendants is stale. A stale object's descendants
  /// are all stale, so marking stops at one that already is.
  void MarkMoved();
  /// Recomputes the cached world pose when stale, parents first.
  void Refresh() const {
    if (transform_.worldStale) Recompute();
  }
  void Recompute() const;
  const glm::mat4x3& WorldMatrix() const {
    Refresh();
    return transform_.worldMatrix;
  }
  /// Recomputes the on-in-hierarchy flag after a switch, a parent change or a removal, and
  /// where it changed, the flags below.
  void RefreshOnness();
  /// Back to a freshly made object, for the world's pool.
  void Reset(std::string_view name);

  World* world_;
  Object* parent_ = nullptr;
  Handle handle_;
  Transform transform_;
  int watches_ = 0;
  bool movedListed_ = false;  // in the world's list of moved watched objects
  std::vector<Object*> children_;
  std::size_t rootIndex_ = 0;  // place in the world's roots, for roots
  std::vector<Component*> components_;  // owned; deleted with the object
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ : 1 = true;
  bool activeInHierarchy_ : 1 = true;
  bool live_ : 1 = false;  // hooks run only once the object is part of a scene
  bool isTemplate_ : 1 = false;
  bool keptAcrossLoads_ : 1 = false;
  bool destroyRequested_ : 1 = false;
  bool removing_ : 1 = false;  // being destroyed: no longer on, hooks already ran
};

}  // namespace Waystrike::Engine

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

inline World& Component::GetWorld() const { return object_->GetWorld(); }

template <class T>
T& Object::AddComponent() {
  return static_cast<T&>(AddComponent(TypeOf<T>()));
}

// Type checks go through the registry's base chain: far cheaper than dynamic_cast.
template <class T>
T* Object::GetComponent() const {
  const TypeInfo& wanted = TypeOf<T>();
  for (Component* component : components_) {
    if (component->Type().IsA(wanted)) return static_cast<T*>(component);
  }
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) return own;
  for (Object* child : children_) {
    if (T* found = child->GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  const TypeInfo& wanted = TypeOf<T>();
  std::vector<T*> found;
  for (Component* component : components_) {
    if (component->Type().IsA(wanted)) found.push_back(static_cast<T*>(component));
  }
  return found;
}

}  // namespace Waystrike::Engine
