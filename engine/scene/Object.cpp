#include "engine/scene/Object.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

glm::mat4 LocalMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

glm::mat4 WorldMatrix(const Object& object) {
  const glm::mat4 local = LocalMatrix(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
  return object.Parent() ? WorldMatrix(*object.Parent()) * local : local;
}

Vector3 SafeDivide(Vector3 value, Vector3 by) {
  auto divide = [](float a, float b) { return std::abs(b) < Math::kEpsilon ? a : a / b; };
  return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  handle_ = HandleTable::Acquire(this);
}

Object::~Object() { HandleTable::Release(handle_); }

bool Object::ActiveInHierarchy() const {
  for (const Object* object = this; object != nullptr; object = object->parent_) {
    if (!object->activeSelf_ || object->removing_) return false;
  }
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasOn = ActiveInHierarchy();
  activeSelf_ = active;
  Lifecycle::Changed(*this, wasOn);
}

void Object::TouchTransform() {
  ++transformVersion_;
  ++world_->transformEpoch_;
}

void Object::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  TouchTransform();
}

void Object::SetLocalRotation(Quaternion rotation) {
  localRotation_ = glm::normalize(rotation);
  TouchTransform();
}

void Object::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  TouchTransform();
}

Vector3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Object::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Object::SetRotation(Quaternion rotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Object::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vector3 Object::TransformPoint(Vector3 local) const { return Vector3(WorldMatrix(*this) * glm::vec4(local, 1)); }

Vector3 Object::InverseTransformPoint(Vector3 world) const {
  return Vector3(glm::inverse(WorldMatrix(*this)) * glm::vec4(world, 1));
}

bool Object::IsChildOf(const Object& ancestor) const {
  for (const Object* object = this; object != nullptr; object = object->parent_) {
    if (object == &ancestor) return true;
  }
  return false;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("\"{}\" cannot be put under \"{}\": that is inside it", Path(), parent->Path());
    return;
  }
  if (parent != nullptr && parent->world_ != world_) {
    Log::Error("\"{}\" cannot be put under \"{}\": they belong to different worlds", Path(), parent->Path());
    return;
  }
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasOn = ActiveInHierarchy();
  world_->Detach(*this);
  parent_ = parent;
  world_->Attach(*this);
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    SetLocalScale(parent_ ? SafeDivide(scale, parent_->LossyScale()) : scale);
  } else {
    TouchTransform();
  }
  Lifecycle::Changed(*this, wasOn);
}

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
  components_.push_back(made.release());
  if (live_ && ActiveInHierarchy()) Lifecycle::ActivateComponent(component);
  return component;
}

void Object::SetName(std::string name) {
  name_ = std::move(name);
  ++world_->hierarchyEpoch_;
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

}  // namespace Waystrike::Engine
