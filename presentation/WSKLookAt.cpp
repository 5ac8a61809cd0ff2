// Facing the camera: forward toward the camera's position, world up as up.
#include "presentation/WSKLookAt.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

void WSKLookAt::Describe(TypeBuilder<WSKLookAt>&) {}
WAYSTRIKE_REGISTER(WSKLookAt)

void WSKLookAt::Start() {
  if (!targetCamera) {
    Camera* camera = Camera::Main(GetWorld());
    targetCamera = camera != nullptr ? &camera->GetObject() : nullptr;
  }
  TurnToCamera();
}

void WSKLookAt::OnFrame() { TurnToCamera(); }

void WSKLookAt::TurnToCamera() {
  const Object* camera = targetCamera.Get();
  if (camera == nullptr) return;
  GetObject().FaceToward(camera->Position());
}

}  // namespace Waystrike
