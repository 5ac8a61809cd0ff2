// Pickup set-up: hiding at load, the shared look-ups and turning toward the camera.
#include "items/WSKPickup.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPickup::Describe(TypeBuilder<WSKPickup>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(weaponPickup)
      .WAYSTRIKE_FIELD(healthPickup)
      .WAYSTRIKE_FIELD(throwablePickup)
      .WAYSTRIKE_FIELD(itemIcon)
      .WAYSTRIKE_FIELD(pickupEffect)
      .WAYSTRIKE_FIELD(bonus)
      .WAYSTRIKE_FIELD(isSpawned)
      .WAYSTRIKE_FIELD(lookAtCamera)
      .WAYSTRIKE_FIELD(isPickedup);
}
WAYSTRIKE_REGISTER(WSKPickup)

void WSKPickup::OnCreated() {
  // Only a pickup that enters the scene on hides; one placed switched off is created by its
  // waypoint's switch-on, and must then appear.
  if (!isSpawned && GetWorld().Publishing()) GetObject().SetActive(false);
}

void WSKPickup::Start() {
  thisTransform = &GetObject();
  if (!cameraObject) {
    Camera* camera = Camera::Main(GetWorld());
    cameraObject = camera ? &camera->GetObject() : nullptr;
  }
  GameControl::Of(gameController, GetWorld());
}

void WSKPickup::OnFrame() {
  const Object* camera = cameraObject.Get();
  if (!lookAtCamera || camera == nullptr) return;
  Vector3 toCamera = camera->Position() - GetObject().Position();
  if (glm::length(toCamera) > Math::kEpsilon) GetObject().SetRotation(Math::LookRotation(toCamera));
}

}  // namespace Waystrike
