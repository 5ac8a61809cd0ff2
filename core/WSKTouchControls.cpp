/*
 * Drives a touch panel through one gate: Player() yields the player only while a controller
 * exists, the game is neither paused nor over, and the player is alive. OnFrame uses that result
 * to show or hide the child controls, and each Press method asks again before passing the press
 * on, so a null result turns the press into nothing. Controller and player are looked up afresh on
 * each call rather than kept between frames.
 */
#include "core/WSKTouchControls.hpp"

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

void WSKTouchControls::Describe(TypeBuilder<WSKTouchControls>& type) {
  type.WAYSTRIKE_FIELD(hideLabel)
      .WAYSTRIKE_FIELD(leaveLabel)
      .WAYSTRIKE_OPERATION(PressPause)
      .WAYSTRIKE_OPERATION(PressCover)
      .WAYSTRIKE_OPERATION(PressReload)
      .WAYSTRIKE_OPERATION(PressUseItem)
      .WAYSTRIKE_OPERATION(PressNextItem)
      .WAYSTRIKE_OPERATION(PressNextWeapon);
}
WAYSTRIKE_REGISTER(WSKTouchControls)

void WSKTouchControls::Start() {
  if (!GetWorld().Extension<Platform>().IsMobile()) GetObject().SetActive(false);
}

WSKGameController* WSKTouchControls::Controller() const { return GetWorld().FindFirst<WSKGameController>(); }

WSKPlayer* WSKTouchControls::Player() const {
  const WSKGameController* controller = Controller();
  if (controller == nullptr || controller->isPaused || controller->isGameOver) return nullptr;
  WSKPlayer* player = controller->playerObject.Get();
  return player != nullptr && !player->isDead ? player : nullptr;
}

void WSKTouchControls::Show(const char* child, bool on) const {
  // A child that is not found is passed over, so a panel may leave a control out. Comparing first
  // keeps SetActive to real changes, though OnFrame asks on every frame.
  if (Object* control = GetObject().FindChild(child); control != nullptr && control->ActiveSelf() != on) {
    control->SetActive(on);
  }
}

void WSKTouchControls::OnFrame() {
  const WSKGameController* controller = Controller();
  const WSKPlayer* player = Player();
  for (const char* control : {"Pause", "Reload", "UseItem", "NextItem", "NextWeapon"}) Show(control, player != nullptr);
  const WSKWaypoint* waypoint = controller ? controller->currentWaypoint.Get() : nullptr;
  // NamesCover also holds for a cover destroyed since, so the control still shows there; it is
  // hidden while the player moves.
  const bool cover = player != nullptr && waypoint != nullptr && waypoint->NamesCover() && !controller->playerMoving;
  Show("Cover", cover);
  // The level's own hide button (which flips upside down in cover) gives way to this one.
  if (const Object* canvas = controller ? controller->gameCanvas.Get() : nullptr) {
    if (Object* hide = canvas->FindChild("ButtonHide"); hide != nullptr && hide->ActiveSelf()) hide->SetActive(false);
  }
  if (!cover) return;
  if (Object* label = GetObject().FindChild("Cover/Text")) {
    if (auto* text = label->GetComponent<Text>()) {
      const std::string& words = player->hidingObject ? leaveLabel : hideLabel;
      if (text->text != words) text->text = words;
    }
  }
}

void WSKTouchControls::PressPause() {
  // Player() serves only as the gate here: without it a press could pause a game that is already
  // paused or over.
  if (WSKGameController* controller = Controller(); controller != nullptr && Player() != nullptr) controller->Pause(true);
}

void WSKTouchControls::PressCover() {
  WSKGameController* controller = Controller();
  const WSKPlayer* player = Player();
  if (controller == nullptr || player == nullptr) return;
  // The same hidingObject test picks the label in OnFrame, so a press does what the control says.
  // Change both together.
  controller->StartRoutine(player->hidingObject ? Routines::StopHiding : Routines::StartHiding);
}

void WSKTouchControls::PressReload() {
  WSKPlayer* player = Player();
  const WSKWeapon* weapon = player ? player->SelectedWeapon() : nullptr;
  // Only weapon index 0 is refilled here, and a full load, say 6 of 6, starts no reload.
  if (weapon != nullptr && player->weaponIndex == 0 && weapon->ammoCount < weapon->ammo) player->Reload(true);
}

void WSKTouchControls::PressUseItem() {
  if (WSKPlayer* player = Player()) player->UseItem();
}

void WSKTouchControls::PressNextItem() {
  if (WSKPlayer* player = Player()) player->NextItem();
}

void WSKTouchControls::PressNextWeapon() {
  if (WSKPlayer* player = Player()) player->NextWeapon();
}

}  // namespace Waystrike
