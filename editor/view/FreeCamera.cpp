/*
 * Keeps the editor's view as two angles and a position: pitch_ and yaw_ are in degrees and Turn
 * writes them to the camera's object, so a change to either must be followed by Turn. Fly turns
 * before it reads Forward and Right, so a frame's movement follows the new view. Frame moves the
 * camera back along its view and leaves the angles alone.
 */
#include "editor/view/FreeCamera.hpp"

#include <algorithm>

namespace Waystrike::Editor {

using namespace Engine;

// The first point replaces both corners, since their zeros would otherwise pull the world's origin
// into the box.
void Bounds::Add(Vector3 point) {
  min = empty ? point : glm::min(min, point);
  max = empty ? point : glm::max(max, point);
  empty = false;
}

void Bounds::Add(const Bounds& other) {
  if (other.empty) return;
  Add(other.min);
  Add(other.max);
}

FreeCamera::FreeCamera(World& home) {
  Object& eye = home.CreateObject("Editor Camera");
  camera_ = &eye.AddComponent<Camera>();
  camera_->far = 2000;
  Turn();
}

void FreeCamera::Place(Vector3 position, float pitch, float yaw) {
  camera_->GetObject().SetPosition(position);
  pitch_ = pitch;
  yaw_ = yaw;
  Turn();
}

void FreeCamera::Follow(const Camera* level) {
  if (level == nullptr) return;
  camera_->fieldOfView = level->fieldOfView;
  camera_->near = level->near;
}

void FreeCamera::Fly(const EditorInput& input, float seconds, bool keysFree, bool mouseFree) {
  const Input& in = input.Get();
  if (mouseFree && in.GetButton(Keys::kLook)) {
    yaw_ += in.GetAxisRaw(Keys::kLookX) * kDegreesPerPixel;
    pitch_ = std::clamp(pitch_ - in.GetAxisRaw(Keys::kLookY) * kDegreesPerPixel, -89.0f, 89.0f);
    Turn();
  }
  Object& eye = camera_->GetObject();
  Vector3 move(0);
  if (keysFree && !input.ControlHeld()) {
    move = eye.Forward() * in.GetAxisRaw(Keys::kForward) + eye.Right() * in.GetAxisRaw(Keys::kRight) +
           Vector3(0, 1, 0) * in.GetAxisRaw(Keys::kUp);
  }
  const float speed = in.GetButton(Keys::kFast) ? kFastSpeed : kSpeed;
  Vector3 step = move * speed * seconds;
  // A wheel notch flies a metre along the view.
  if (mouseFree) step += eye.Forward() * in.GetAxisRaw(Keys::kZoom);
  if (step != Vector3(0)) eye.SetPosition(eye.Position() + step);
}

void FreeCamera::Frame(const Bounds& box) {
  if (box.empty) return;
  // With a 60 degree field of view a radius of 10 gives 10 / tan 30° · 1.35, about 23.4 units; a
  // radius of 2 gives 4.7, raised to kNearestFrame.
  const float radius = std::max(box.Radius(), 0.5f);
  // Never nearer than a few metres: a waypoint's ball alone would fill the view.
  const float distance = std::max(kNearestFrame, radius / std::tan(glm::radians(camera_->fieldOfView) * 0.5f) * 1.35f);
  Object& eye = camera_->GetObject();
  eye.SetPosition(box.Centre() - eye.Forward() * distance);
}

void FreeCamera::Turn() { camera_->GetObject().SetEulerAngles({pitch_, yaw_, 0}); }

}  // namespace Waystrike::Editor
