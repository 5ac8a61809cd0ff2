// Player state: interface binding, health icons, score and death.
#include "player/WSKPlayer.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "interface/Messages.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "player/IconRow.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPlayer::Describe(TypeBuilder<WSKPlayer>& type) {
  type.WAYSTRIKE_FIELD(gameController)
      .WAYSTRIKE_FIELD(health)
      .WAYSTRIKE_FIELD(healthMax)
      .WAYSTRIKE_FIELD(score)
      .WAYSTRIKE_FIELD(scoreText)
      .WAYSTRIKE_FIELD(isDead)
      .WAYSTRIKE_FIELD(playerHead)
      .WAYSTRIKE_FIELD(playerInterface)
      .WAYSTRIKE_FIELD(crosshair)
      .WAYSTRIKE_FIELD(healthGrid)
      .WAYSTRIKE_FIELD(deadMessage)
      .WAYSTRIKE_FIELD(ammoGrid)
      .WAYSTRIKE_FIELD(reloadObject)
      .WAYSTRIKE_FIELD(inventoryWeaponsObject)
      .WAYSTRIKE_FIELD(inventoryItemsObject)
      .WAYSTRIKE_FIELD(crosshairSpeed)
      .WAYSTRIKE_FIELD(shootButton)
      .WAYSTRIKE_FIELD(reloadButton)
      .WAYSTRIKE_FIELD(hideButton)
      .WAYSTRIKE_FIELD(useItemButton)
      .WAYSTRIKE_FIELD(nextItemButton)
      .WAYSTRIKE_FIELD(nextWeaponButton)
      .WAYSTRIKE_FIELD(usingMouse)
      .WAYSTRIKE_FIELD(aimPosition)
      .WAYSTRIKE_FIELD(aimOutside)
      .WAYSTRIKE_FIELD(freeLookDirection)
      .WAYSTRIKE_FIELD(currentRecoil)
      .WAYSTRIKE_FIELD(hurtTime)
      .WAYSTRIKE_FIELD(hurtTimeCount)
      .WAYSTRIKE_FIELD(soundHurt)
      .WAYSTRIKE_FIELD(soundHit)
      .WAYSTRIKE_FIELD(autoHide)
      .WAYSTRIKE_FIELD(hidingObject)
      .WAYSTRIKE_FIELD(weapons)
      .WAYSTRIKE_FIELD(weaponIndex)
      .WAYSTRIKE_FIELD(weaponMuzzle)
      .WAYSTRIKE_FIELD(items)
      .WAYSTRIKE_FIELD(itemIndex)
      .WAYSTRIKE_FIELD(currentWeapon)
      .WAYSTRIKE_FIELD(defaultWeapon)
      .WAYSTRIKE_FIELD(hitCount)
      .WAYSTRIKE_FIELD(shotCount)
      .WAYSTRIKE_FIELD(index)
      .WAYSTRIKE_FIELD(ammoIndex)
      .WAYSTRIKE_OPERATION(SetHealth)
      .Operation(Messages::ChangeHealth, &WSKPlayer::ChangeHealth)
      .WAYSTRIKE_OPERATION(ChangeScore)
      .WAYSTRIKE_OPERATION(Die)
      .WAYSTRIKE_OPERATION(SetWeapon)
      .WAYSTRIKE_OPERATION(NextWeapon)
      .WAYSTRIKE_OPERATION(Reload)
      .Operation(Messages::PickupWeapon, &WSKPlayer::PickupWeapon)
      .WAYSTRIKE_OPERATION(NextItem)
      .WAYSTRIKE_OPERATION(UseItem)
      .Rule([](const WSKPlayer& player, RuleReport& report) {
        // Slot 0 gets its own text because Start() selects that slot and looks no further, while
        // Next() passes over an empty slot above it. For weapons {A, null, B} the report holds one
        // note, under "weapons/1".
        for (std::size_t i = 0; i < player.weapons.size(); ++i) {
          if (player.weapons[i]) continue;
          const char* what = i == 0 ? "slot 0, the default weapon, is empty: the player cannot shoot"
                                    : "the slot is empty: weapon changes skip it";
          report.AddNote(fmt::format("weapons/{}", i), what);
        }
      });
}
WAYSTRIKE_REGISTER(WSKPlayer)

void WSKPlayer::OnCreated() {
  // The hurt interval starts full, so a loss within the first hurtTime seconds lowers health
  // without playing the HealthLose clip.
  hurtTimeCount = hurtTime;
  // Known from creation on, so that a health change before the start hook (a first waypoint's
  // action) clamps to the configured health, not to 0.
  healthMax = health;
}

// The order matters: the interface root is bound before the InterfaceChild lookups, and the reload
// button and ammo grid are resolved before SetWeapon and Reload draw on them. References assigned
// in advance are kept, and a lookup that finds nothing leaves its reference empty.
void WSKPlayer::Start() {
  // The result is dropped; the call is made for gameController, which BindInterface reads next
  // through Control().
  GameControl::Of(gameController, GetWorld());
  BindInterface();
  // Loads every filled slot, since Next() passes over a slot above 0 that has no bullets. The
  // field itself is the counter, so with three slots it ends at 3, which Selected() answers with
  // null until slot 0 is chosen below.
  for (weaponIndex = 0; weaponIndex < static_cast<int>(weapons.size()); ++weaponIndex) {
    if (WSKWeapon* weapon = weapons[weaponIndex].Get()) weapon->ammoCount = weapon->ammo;
  }
  if (!reloadObject) {
    Object* button = InterfaceChild("ButtonReload");
    reloadObject = button ? button->GetComponent<Button>() : nullptr;
  }
  if (Button* reload = reloadObject.Get()) {
    // The handler keeps a Ref and tests it at each click instead of holding a bare pointer,
    // because the button may outlive the player.
    Ref<WSKPlayer> self(this);
    reload->AddRunTimeClick([self] {
      if (WSKPlayer* player = self.Get()) player->Reload(true);
    });
  }
  if (!ammoGrid) ammoGrid = InterfaceChild("AmmoGrid");
  if (!weapons.empty() && weapons[0]) {
    weaponIndex = 0;
    // Selecting comes before reloading: it can replace slot 0 with the player's own copy and lays
    // out the icons that Reload then turns on.
    SetWeapon(0);
    Reload(true);
  } else {
    Log::Warning(
        "No default weapon assigned. Please assign at least one weapon in the weapons list or you won't be able "
        "to shoot");
  }
  NextItem();
  if (!healthGrid) healthGrid = InterfaceChild("HealthGrid");
  if (healthGrid) SetHealth();
  if (!deadMessage) {
    // Only a message found here is hidden; one assigned in advance is left as it is.
    deadMessage = InterfaceChild("DeadMessage");
    if (deadMessage) deadMessage->SetActive(false);
  }
}

// The crosshair is searched below playerInterface, so the root has to be found first. Without a
// controller or canvas an unset root stays empty, and the next call tries again.
void WSKPlayer::BindInterface() {
  const GameControl* control = Control();
  const Object* canvas = control ? control->GameCanvas() : nullptr;
  if (!playerInterface && canvas != nullptr) playerInterface = canvas->FindChild("PlayerInterface");
  if (!crosshair) crosshair = InterfaceChild("Crosshair");
}

// Gives null for an unbound interface as well as for a missing child, so callers need only one
// test.
Object* WSKPlayer::InterfaceChild(std::string_view path) const {
  const Object* root = playerInterface.Get();
  return root ? root->FindChild(path) : nullptr;
}

void WSKPlayer::OnFrame() {
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  // Stops once it is no longer positive: 0.01 left and a frame of 0.016 leave -0.006, which
  // ChangeHealth takes as elapsed.
  if (hurtTimeCount > 0) hurtTimeCount -= deltaTime;
  deadBody_.Settle(GetObject(), deltaTime);
}

// Expects a grid that holds just its template icon, because copies are added without counting what
// is there. For healthMax 10 it adds nine; with health 7, icons 0 to 6 are turned on and 7 to 9
// off.
void WSKPlayer::SetHealth() {
  Object* grid = healthGrid.Get();
  const Object* icon = grid ? grid->FindChild("Health") : nullptr;
  if (icon == nullptr) return;
  for (int i = 1; i < healthMax; ++i) IconRow::AddCopy(GetWorld(), *icon, grid);
  IconRow::Turn(grid, IconRow::kHealthIcon, 0, health, true);
  IconRow::Turn(grid, IconRow::kHealthIcon, health, healthMax, false);
}

// Works out the clamped result first, then updates the icons between the old and new values, and
// calls Die() only after health is stored. AddClamped keeps a huge change from overflowing before
// the clamp to 0..healthMax.
void WSKPlayer::ChangeHealth(int changeValue) {
  const int before = health;
  // A maximum below 0 (a negative configured health) holds health at 0.
  const int after = std::clamp(Math::AddClamped(before, changeValue), 0, std::max(healthMax, 0));
  // Icons count from 0 and the upper end is excluded: going from 3 to 1 turns off icons 1 and 2,
  // going from 8 to 10 turns on 8 and 9.
  const Object* grid = healthGrid.Get();
  // Every heart that changes shows it, whatever the hurt interval lets the clip do.
  IconRow::Turn(grid, IconRow::kHealthIcon, std::min(before, after), std::max(before, after), after > before);
  if (changeValue >= 1) {
    for (index = before; index < after; ++index) IconRow::Play(grid, IconRow::kHealthIcon, index, "HealthGain");
  }
  health = after;
  // One clip plays per loss, at the lowest heart lost: icon 1 when health falls from 3 to 1. The
  // interval restarts only when the clip plays.
  if (changeValue <= -1 && hurtTimeCount <= 0) {
    hurtTimeCount = hurtTime;
    IconRow::Play(grid, IconRow::kHealthIcon, health, "HealthLose");
  }
  // Reached again by every change that leaves health at 0; Die() returns early on isDead.
  if (health <= 0) Die();
}

// The score counts even without a label; only the display is skipped.
void WSKPlayer::ChangeScore(int changeValue) {
  score = Math::AddClamped(score, changeValue);
  Text* label = scoreText.Get();
  if (label == nullptr) return;
  label->text = std::to_string(score);
  if (auto* player = label->GetObject().GetComponent<ClipPlayer>(); player != nullptr && player->clip) {
    // Stopping first restarts the clip when points arrive while it is still playing.
    player->Stop();
    player->Play();
  }
}

void WSKPlayer::Die() {
  if (isDead) return;
  // Set before any message goes out, so a call that leads back here returns at once.
  isDead = true;
  // Looked up here too: the first waypoint's actions may kill a player before its start hook.
  GameControl* control = GameControl::Of(gameController, GetWorld());
  if (control != nullptr && control->Player(2) == this) {
    // Player 2's death only removes its interface; the message moves out so that it stays visible.
    Object* interface = playerInterface.Get();
    if (Object* message = deadMessage.Get()) {
      message->SetActive(true);
      if (interface != nullptr) message->SetParent(interface->Parent());
    }
    if (interface != nullptr) interface->SetActive(false);
    // Leaves before the fall, the canvas switch-off and GameOver, so this death does not end the
    // game.
    return;
  }
  Object& self = GetObject();
  // Fall begins the movement here; OnFrame passes the same object to Settle in the frames that
  // follow.
  deadBody_.Fall(self);
  if (auto* clips = self.GetComponent<ClipPlayer>()) clips->Stop();
  // Without a controller the player still falls, but there is no canvas to switch off and no
  // receiver for GameOver.
  if (control == nullptr) return;
  if (Object* canvas = control->GameCanvas()) canvas->SetActive(false);
  SendMessage(control->ControllerObject(), Messages::GameOver, 2.0f);
}

// Looked up at each call, so a crosshair assigned later is followed; null also when the object has
// no Image.
Image* WSKPlayer::CrosshairImage() const {
  const Object* image = crosshair.Get();
  return image ? image->GetComponent<Image>() : nullptr;
}

}  // namespace Waystrike
