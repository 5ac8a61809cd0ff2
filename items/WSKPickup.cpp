// Pickups: hiding at load, the shared look-ups, turning toward the camera, and what a pick-up
// gives.
#include "items/WSKPickup.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Sprite.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPickup::Describe(TypeBuilder<WSKPickup>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(weaponPickup)
      .WAYSTRIKE_FIELD(healthPickup)
      .Note({"Health given when the item takes effect; 0 for none", "", 0})
      .WAYSTRIKE_FIELD(throwablePickup)
      .WAYSTRIKE_FIELD(itemIcon)
      .WAYSTRIKE_FIELD(pickupEffect)
      .WAYSTRIKE_FIELD(bonus)
      .Note({"Score added to the player who picks it", "points", 0})
      .WAYSTRIKE_FIELD(isSpawned)
      .Note({"Shown from the start; otherwise hidden until its waypoint switches it on"})
      .WAYSTRIKE_FIELD(lookAtCamera)
      .WAYSTRIKE_FIELD(isPickedup)
      .Operation(Messages::Pickup, &WSKPickup::Pickup);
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
  GetObject().FaceToward(camera->Position());
}

void WSKPickup::Pickup(WSKPlayer* player) {
  // The message comes every frame while the shoot input is held.
  if (player == nullptr || isPickedup) return;
  isPickedup = true;
  if (WSKWeapon* weapon = weaponPickup.Get()) {
    SendMessage(player->GetObject(), Messages::PickupWeapon, weapon);
  } else if (!player->PickupItem(this)) {
    TakeEffect(*player);
  }
  player->ChangeScore(bonus);
  Object& self = GetObject();
  if (const Object* effect = pickupEffect.Get()) GetWorld().Instantiate(*effect, self.Position(), self.Rotation());
  self.SetActive(false);
}

void WSKPickup::TakeEffect(WSKPlayer& player) {
  const Object& at = player.GetObject();
  if (const Object* throwable = throwablePickup.Get()) GetWorld().Instantiate(*throwable, at.Position(), at.Rotation());
  if (healthPickup != 0) {
    SendMessageUpwards(HealthReceiver(player).GetObject(), Messages::ChangeHealth, static_cast<float>(healthPickup));
  }
  player.NextItem();
}

WSKPlayer& WSKPickup::HealthReceiver(WSKPlayer& picker) {
  const GameControl* control = GameControl::Of(gameController, GetWorld());
  WSKPlayer* player1 = control ? control->Player(1) : nullptr;
  if (player1 == nullptr) return picker;
  // A dead player 2 has the least health of all, and would take every pack with it.
  WSKPlayer* player2 = control->Player(2);
  if (player2 != nullptr && !player2->isDead && player2->health < picker.health) return *player2;
  return *player1;
}

}  // namespace Waystrike
