// The camera's return to rest: the turn shrinks by a fraction of scaled time each frame, so it
// stands still while the game is paused.
#include "presentation/WSKCameraShake.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr Vector3 kRest{0, 0, 0};

// Vectors this close count as equal.
bool AtRest(Vector3 turn) { return glm::dot(turn, turn) < 1e-10f; }

}  // namespace

void WSKCameraShake::Describe(TypeBuilder<WSKCameraShake>& type) {
  type.WAYSTRIKE_FIELD(cameraTurn).WAYSTRIKE_FIELD(turnSpeed);
}
WAYSTRIKE_REGISTER(WSKCameraShake)

void WSKCameraShake::OnFrame() {
  Camera* camera = Camera::Main(GetWorld());
  if (camera == nullptr) return;
  Object& view = camera->GetObject();
  if (!AtRest(cameraTurn)) {
    const float fraction = Math::Clamp01(GetWorld().GetTime().DeltaTime() * turnSpeed);
    cameraTurn = Math::Lerp(cameraTurn, kRest, fraction);
    view.SetLocalEulerAngles(cameraTurn);
  } else if (!AtRest(view.LocalEulerAngles())) {
    view.SetLocalEulerAngles(kRest);
  }
}

}  // namespace Waystrike
