// The pick-up ray of the controller.
#include "core/ItemPickup.hpp"

#include "core/WSKGameController.hpp"
#include "core/WSKWaypointArrow.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Message.hpp"
#include "interface/Messages.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kPickUpRange = 1000;

}  // namespace

void PickUpAtAim(const WSKGameController& controller, WSKPlayer* player) {
  // As with shots: buttons are read while paused, and a dead player takes nothing.
  if (player == nullptr || player->isDead || controller.isPaused) return;
  World& world = controller.GetWorld();
  const Camera* camera = Camera::Main(world);
  if (camera == nullptr) return;
  const std::optional<RayHit> hit =
      world.Extension<Physics>().Raycast(camera->ScreenPointToRay(player->aimPosition), kPickUpRange);
  if (!hit || hit->collider == nullptr) return;
  Object& struck = hit->collider->GetObject();
  if (struck.GetComponent<WSKPickup>() == nullptr && struck.GetComponent<WSKWaypointArrow>() == nullptr) return;
  SendMessageUpwards(struck, Messages::Pickup, player);
}

}  // namespace Waystrike
