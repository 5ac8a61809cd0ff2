#include "engine/scene/Object.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

/// translate · rotate · scale, built directly: the same values as the products of glm's
/// matrices, whose other terms are all exact zeros and ones.
glm::mat4x3 LocalMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
  const glm::mat3 turn = glm::mat3_cast(rotation);
  return glm::mat4x3(turn[0] * scale.x, turn[1] * scale.y, turn[2] * scale.z, position);
}

/// `parent · local` for matrices whose last row is (0, 0, 0, 1), in glm's order of the sums.
glm::mat4x3 Compose(const glm::mat4x3& parent, const glm::mat4x3& local) {
  glm::mat4x3 result;
  for (int i = 0; i < 3; ++i) result[i] = parent[0] * local[i].x + parent[1] * local[i].y + parent[2] * local[i].z;
  result[3] = parent[0] * local[3].x + parent[1] * local[3].y + parent[2] * local[3].z + parent[3];
  return result;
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

void Object::Reset(std::string_view name) {
  handle_ = HandleTable::Acquire(this);
  name_.assign(name);
  tag_.assign("Untagged");
  activeSelf_ = true;
  live_ = isTemplate_ = destroyRequested_ = keptAcrossLoads_ = removing_ = false;
  activeInHierarchy_ = true;
  movedListed_ = false;
  watches_ = 0;
  localPosition_ = Vector3(0);
  localRotation_ = Quaternion(1, 0, 0, 0);
  localScale_ = Vector3(1);
  worldStale_ = inverseStale_ = true;
  parent_ = nullptr;
}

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
  RefreshOnness();
  Lifecycle::Changed(*this, wasOn);
}

void Object::TouchTransform() {
  ++transformVersion_;
  ++world_->transformEpoch_;
  MarkMoved();
}

void Object::MarkMoved() {
  if (worldStale_) return;
  worldStale_ = inverseStale_ = true;
  if (watches_ > 0 && !movedListed_) {
    movedListed_ = true;
    world_->moved_.push_back(handle_);
  }
  for (Object* child : children_) child->MarkMoved();
}

void Object::Recompute() const {
  const glm::mat4x3 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (parent_ != nullptr) {
    parent_->Refresh();
    worldMatrix_ = Compose(parent_->worldMatrix_, local);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    worldMatrix_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  worldStale_ = false;
  ++worldVersion_;
}

void Object::Watch() { ++watches_; }

void Object::Unwatch() { --watches_; }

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

void Object::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Object::FaceAlong(Vector3 direction) {
  if (glm::dot(direction, direction) > Math::kEpsilon * Math::kEpsilon) SetRotation(Math::LookRotation(direction));
}

void Object::SetRotation(Quaternion rotation) {
  // The conjugate undoes a unit rotation; the local rotation is normalised anyway.
  SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

Vector3 Object::LossyScale() const {
  if (parent_ == nullptr) return localScale_;
  Refresh();
  return lossyScale_;
}

Vector3 Object::InverseTransformPoint(Vector3 world) const {
  Refresh();
  if (inverseStale_) {
    inverse_ = glm::inverse(glm::mat4(worldMatrix_));
    inverseStale_ = false;
  }
  return Vector3(inverse_ * glm::vec4(world, 1));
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
  ++world_->tagVersion_;
  world_->Detach(*this);
  parent_ = parent;
  world_->Attach(*this);
  RefreshOnness();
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
