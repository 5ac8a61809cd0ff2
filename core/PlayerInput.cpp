// Fire-rate counters, triggers, reloading, items and weapon change.
#include "core/PlayerInput.hpp"

#include "core/WSKGameController.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

void PlayerInput::AdvanceFireRate(WSKPlayer& player) {
  WSKWeapon* weapon = player.SelectedWeapon();
  if (weapon == nullptr) return;
  if (weapon->fireRateCount < weapon->fireRate) {
    weapon->fireRateCount += controller_.GetWorld().GetTime().DeltaTime();
  } else if (controller_.isMobile) {
    // On a phone the crosshair shows only from a shot until the weapon is ready again.
    Image* image = player.CrosshairImage();
    if (image != nullptr && image->Enabled()) image->SetEnabled(false);
  }
}

void PlayerInput::HandleShooting(WSKPlayer& player1) {
  World& world = controller_.GetWorld();
  WSKPlayer* player2 = controller_.player2Object.Get();
  const bool isMobile = controller_.isMobile;
  // On a phone both players share the screen: the right half of it belongs to player 2.
  const bool rightHalf = world.GetInput().PointerPosition().x > 0.5f * world.ScreenSize().x;
  WSKPlayer& chosen = (isMobile && player2 != nullptr && !player2->isDead && rightHalf) ? *player2 : player1;
  TriggerInput(chosen, player1.shootButton, player1.reloadButton);
  if (!isMobile && player2 != nullptr) TriggerInput(*player2, player2->shootButton, player2->reloadButton);
}

void PlayerInput::TriggerInput(WSKPlayer& player, const std::string& shoot, const std::string& reload) {
  const Input& input = controller_.GetWorld().GetInput();
  if (const WSKWeapon* weapon = player.SelectedWeapon()) {
    const bool trigger = weapon->autoFire ? input.GetButton(shoot) : input.GetButtonDown(shoot);
    if (trigger) {
      controller_.Shoot(&player);
    } else if (weapon->ammoCount < 1 && input.GetButtonDown(reload)) {
      player.Reload(true);
    }
  }
  if (input.GetButton(shoot)) controller_.PickUpItem(&player);
}

void PlayerInput::ItemAndWeaponInput(WSKPlayer& player1) {
  const Input& input = controller_.GetWorld().GetInput();
  WSKPlayer* player2 = controller_.player2Object.Get();
  if (input.GetButtonDown(player1.useItemButton)) player1.UseItem();
  if (player2 != nullptr && input.GetButtonDown(player2->useItemButton)) player2->UseItem();
  if (input.GetButtonDown(player1.nextItemButton)) player1.NextItem();
  if (player2 != nullptr && input.GetButtonDown(player2->nextItemButton)) player2->NextItem();
  // While the wheel turns, the weapon changes every frame.
  if (input.GetButtonDown(player1.nextWeaponButton) || input.GetAxisRaw("Mouse ScrollWheel") != 0) {
    player1.NextWeapon();
  }
  if (player2 != nullptr && input.GetButtonDown(player2->nextWeaponButton)) player2->NextWeapon();
}

}  // namespace Waystrike
