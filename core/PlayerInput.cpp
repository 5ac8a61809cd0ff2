// Fire-rate counters, triggers, reloading, items and weapon change.
#include "core/PlayerInput.hpp"

#include "core/TouchPlayers.hpp"
#include "core/WSKGameController.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Ui.hpp"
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
  const Input& input = world.GetInput();
  if (FingersSplitPlayers(controller_)) {
    // Each player's own finger: landing shoots, holding fires an automatic weapon.
    for (WSKPlayer* player : {&player1, player2}) {
      const Input::Touch* finger = FingerOf(controller_, *player);
      TriggerInput(*player, finger != nullptr && finger->began, finger != nullptr, player1.reloadButton);
    }
    return;
  }
  // On a phone both players share the screen: the right half of it belongs to player 2.
  const bool rightHalf = world.GetInput().PointerPosition().x > 0.5f * world.ScreenSize().x;
  WSKPlayer& chosen = (isMobile && player2 != nullptr && !player2->isDead && rightHalf) ? *player2 : player1;
  if (!OverInterface(chosen)) {
    TriggerInput(chosen, input.GetButtonDown(player1.shootButton), input.GetButton(player1.shootButton),
                 player1.reloadButton);
  }
  if (!isMobile && player2 != nullptr && !OverInterface(*player2)) {
    TriggerInput(*player2, input.GetButtonDown(player2->shootButton), input.GetButton(player2->shootButton),
                 player2->reloadButton);
  }
}

bool PlayerInput::AnyPointingDevice() const {
  const PointerDevices& devices = controller_.GetWorld().Extension<PointerDevices>();
  return devices.AimingDevice(1) != nullptr || devices.AimingDevice(2) != nullptr;
}

// A gun is kept off the interface by where it points, not by where the mouse rests.
bool PlayerInput::OverInterface(const WSKPlayer& player) const {
  World& world = controller_.GetWorld();
  const int number = &player == controller_.player2Object.Get() ? 2 : 1;
  if (world.Extension<PointerDevices>().AimingDevice(number) == nullptr) return Ui::PointerOverInterface(world);
  return !player.aimOutside && Ui::OverInterface(world, Vector2(player.aimPosition));
}

void PlayerInput::TriggerInput(WSKPlayer& player, bool pressed, bool held, const std::string& reload) {
  const Input& input = controller_.GetWorld().GetInput();
  if (const WSKWeapon* weapon = player.SelectedWeapon()) {
    if (player.aimOutside && weapon->reloadOffScreen) {
      // A gun pulled off the screen reloads, by the reload button's rules, and never fires.
      if (pressed) player.Reload(true);
    } else if (weapon->autoFire ? held : pressed) {
      controller_.Shoot(&player);
    } else if (weapon->ammoCount < 1 && input.GetButtonDown(reload)) {
      player.Reload(true);
    }
  }
  if (held) controller_.PickUpItem(&player);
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
