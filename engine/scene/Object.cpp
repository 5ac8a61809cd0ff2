// An object: its name, tag and switches, its place in the hierarchy and its components (its
// transform's operations are in Transform.cpp).
#include "engine/scene/Object.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// Divides axis by axis, keeping the value where the divisor is nearly 0: (2, 3, 4) by (2, 0, 4)
// gives (1, 3, 1).
Vector3 SafeDivide(Vector3 value, Vector3 by) {
  auto divide = [](float a, float b) { return std::abs(b) < Math::kEpsilon ? a : a / b; };
  return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  handle_ = HandleTable::Acquire(this);
}

Object::~Object() { HandleTable::Release(handle_); }

// Children and components are not cleared here, so both lists must already be empty; the old
// handle is overwritten, not released.
void Object::Reset(std::string_view name) {
  handle_ = HandleTable::Acquire(this);
  name_.assign(name);
  tag_.assign("Untagged");
  activeSelf_ = true;
  live_ = isTemplate_ = destroyRequested_ = keptAcrossLoads_ = removing_ = false;
  activeInHierarchy_ = true;
  movedListed_ = false;
  watches_ = 0;
  transform_.position = Vector3(0);
  transform_.rotation = Quaternion(1, 0, 0, 0);
  transform_.scale = Vector3(1);
  transform_.worldStale = transform_.inverseStale = true;
  parent_ = nullptr;
}

// Reads the parent's stored flag, so a parent must be refreshed before its children. The walk
// stops where the flag stays the same, since nothing below can change then: a child whose own
// switch is off keeps its whole subtree out of it. No hooks run here.
void Object::RefreshOnness() {
  const bool on = activeSelf_ && !removing_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (on == activeInHierarchy_) return;
  activeInHierarchy_ = on;
  if (on) world_->frameList_.NoteSwitchOn();
  for (Object* child : children_) child->RefreshOnness();
}

void Object::SetTag(std::string tag) {
  tag_ = std::move(tag);
  ++world_->tagVersion_;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Without hooks (staged or a template) the change would pass unseen by the cameras' cache.
  if (!live_) ++world_->tagVersion_;
  const bool wasOn = ActiveInHierarchy();
  activeSelf_ = active;
  // The whole subtree's flags are settled before the first hook runs, so hooks see the final
  // state.
  RefreshOnness();
  Lifecycle::Changed(*this, wasOn);
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* object = this; object != nullptr; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so this also refuses making an object its own parent.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("\"{}\" cannot be put under \"{}\": that is inside it", Path(), parent->Path());
    return;
  }
  if (parent != nullptr && parent->world_ != world_) {
    Log::Error("\"{}\" cannot be put under \"{}\": they belong to different worlds", Path(), parent->Path());
    return;
  }
  // The world pose depends on the old parent, so it has to be read before the links change.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasOn = ActiveInHierarchy();
  ++world_->tagVersion_;
  world_->Detach(*this);
  parent_ = parent;
  world_->Attach(*this);
  RefreshOnness();
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
    SetLocalScale(parent_ ? SafeDivide(scale, parent_->LossyScale()) : scale);
  } else {
    // The local values stay, but under the new parent they give another world pose, so the cached
    // one must not be kept.
    TouchTransform();
  }
  // Hooks come last, so they find the new parent and pose in place.
  Lifecycle::Changed(*this, wasOn);
}

// Goes down one name per step and takes the first child that matches, without going back: with two
// children "A", "A/B" is looked up only under the first. An empty path gives null.
Object* Object::FindChild(std::string_view path) const {
  const Object* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Object* next = nullptr;
    for (const Object* child : current->children_) {
      if (child->name_ == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Object*>(current);
}

Component& Object::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("component type \"{}\" cannot be added to \"{}\": it is abstract", type.name, Path());
    std::abort();  // a programming error: loaders check the type before adding
  }
  std::unique_ptr<Component> made = type.create();
  Component& component = *made;
  component.object_ = this;
  component.type_ = &type;
  component.handle_ = HandleTable::Acquire(static_cast<Component*>(made.get()));
  // The object owns the component from here on. It is listed before its hooks run, so that a
  // lookup from inside them finds it.
  components_.push_back(made.release());
  if (live_ && ActiveInHierarchy()) Lifecycle::ActivateComponent(component);
  return component;
}

void Object::SetName(std::string name) {
  name_ = std::move(name);
  // Sibling keys are built from names, so a new epoch makes their cache start afresh.
  ++world_->hierarchyEpoch_;
}

// Same-named siblings get the same path here; KeyedPath tells them apart.
std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace Waystrike::Engine
