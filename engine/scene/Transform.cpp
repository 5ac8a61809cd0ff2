// The transform's job: the world pose's arithmetic, and an object's moves, turns and reads of
// its pose (the rest of the object is in Object.cpp).
#include "engine/scene/Transform.hpp"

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

}  // namespace

void Transform::Recompute(const Transform* parent) const {
  const glm::mat4x3 local = LocalMatrix(position, rotation, scale);
  if (parent != nullptr) {
    worldMatrix = Compose(parent->worldMatrix, local);
    worldRotation = parent->worldRotation * rotation;
    lossyScale = parent->lossyScale * scale;
  } else {
    worldMatrix = local;
    worldRotation = rotation;
    lossyScale = scale;
  }
  worldStale = false;
  ++worldVersion;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  if (inverseStale) {
    inverse = glm::inverse(glm::mat4(worldMatrix));
    inverseStale = false;
  }
  return Vector3(inverse * glm::vec4(world, 1));
}

void Object::TouchTransform() {
  ++transform_.version;
  ++world_->transformEpoch_;
  MarkMoved();
}

void Object::MarkMoved() {
  if (transform_.worldStale) return;
  transform_.worldStale = transform_.inverseStale = true;
  if (watches_ > 0 && !movedListed_) {
    movedListed_ = true;
    world_->moved_.push_back(handle_);
  }
  for (Object* child : children_) child->MarkMoved();
}

void Object::Recompute() const {
  if (parent_ != nullptr) parent_->Refresh();
  transform_.Recompute(parent_ ? &parent_->transform_ : nullptr);
}

void Object::Watch() { ++watches_; }

void Object::Unwatch() { --watches_; }

void Object::SetLocalPosition(Vector3 position) {
  transform_.position = position;
  TouchTransform();
}

void Object::SetLocalRotation(Quaternion rotation) {
  transform_.rotation = glm::normalize(rotation);
  TouchTransform();
}

void Object::SetLocalScale(Vector3 scale) {
  transform_.scale = scale;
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
  if (parent_ == nullptr) return transform_.scale;
  Refresh();
  return transform_.lossyScale;
}

Vector3 Object::InverseTransformPoint(Vector3 world) const {
  Refresh();
  return transform_.InverseTransformPoint(world);
}

}  // namespace Waystrike::Engine
