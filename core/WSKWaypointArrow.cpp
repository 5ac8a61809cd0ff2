// A crossroads arrow: the shared look-ups, facing the camera, and the choice.
#include "core/WSKWaypointArrow.hpp"

#include <algorithm>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

using namespace Engine;

void WSKWaypointArrow::Describe(TypeBuilder<WSKWaypointArrow>& type) {
  type.WAYSTRIKE_FIELD(thisTransform)
      .WAYSTRIKE_FIELD(targetWaypoint)
      .WAYSTRIKE_FIELD(isPickedup)
      .WAYSTRIKE_FIELD(pickupEffect)
      .WAYSTRIKE_FIELD(lookAtCamera)
      .Operation(Messages::Pickup, &WSKWaypointArrow::Pickup);
}
WAYSTRIKE_REGISTER(WSKWaypointArrow)

void WSKWaypointArrow::Start() {
  thisTransform = &GetObject();
  if (!cameraObject) {
    Camera* camera = Camera::Main(GetWorld());
    cameraObject = camera ? &camera->GetObject() : nullptr;
  }
  Controller();
}

WSKGameController* WSKWaypointArrow::Controller() const {
  if (!gameController) gameController = GetWorld().FindFirst<WSKGameController>();
  return gameController.Get();
}

void WSKWaypointArrow::OnFrame() {
  const Object* camera = cameraObject.Get();
  if (!lookAtCamera || camera == nullptr) return;
  GetObject().FaceToward(camera->Position());
}

bool WSKWaypointArrow::LeadsFromHere(const WSKGameController& controller) const {
  const WSKWaypoint* here = controller.currentWaypoint.Get();
  if (here == nullptr || !targetWaypoint || controller.isGameOver) return false;
  const auto& branches = here->nextWaypoint;
  return std::find(branches.begin(), branches.end(), targetWaypoint) != branches.end();
}

void WSKWaypointArrow::Pickup(WSKPlayer* /*chooser*/) {
  if (isPickedup) return;
  // Looked up here too: an arrow may be chosen before its first frame.
  WSKGameController* controller = Controller();
  // An arrow hit while the view travels, or left standing at a crossroads passed long ago,
  // stays where it is: it cannot turn a travel under way or send the view back.
  if (controller != nullptr && (controller->Route().IsTravelling() || !LeadsFromHere(*controller))) return;
  isPickedup = true;
  if (controller != nullptr) {
    SendMessage(controller->GetObject(), Messages::MoveToWaypoint, targetWaypoint.Get(),
                Delivery::ReceiverRequired);
  }
  World& world = GetWorld();
  Object& arrow = GetObject();
  if (const Object* effect = pickupEffect.Get()) world.Instantiate(*effect, arrow.Position(), arrow.Rotation());
  world.Destroy(arrow);
}

}  // namespace Waystrike
