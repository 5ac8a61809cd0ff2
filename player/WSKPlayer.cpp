// Player state (interface binding, health icons, score, death) and weapon slots with their
// ammunition grid.
#include "player/WSKPlayer.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "interface/Messages.hpp"

#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "player/IconRow.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr std::string_view kCopyMark = "(Clone)";

/// Gives `copy` the world position and scale of `original`, which shares its parent.
void MatchPose(Object& copy, const Object& original) {
  copy.SetPosition(original.Position());
  copy.SetLocalScale(original.LocalScale());
}

void SetImageSprite(Object* object, const AssetRef<Sprite>& sprite) {
  if (object == nullptr) return;
  if (auto* image = object->GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace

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
  hurtTimeCount = hurtTime;
  // Known from creation on, so that a health change before the start hook (a first waypoint's
  // action) clamps to the configured health, not to 0.
  healthMax = health;
}

void WSKPlayer::Start() {
  GameControl::Of(gameController, GetWorld());
  BindInterface();
  for (weaponIndex = 0; weaponIndex < static_cast<int>(weapons.size()); ++weaponIndex) {
    if (WSKWeapon* weapon = weapons[weaponIndex].Get()) weapon->ammoCount = weapon->ammo;
  }
  if (!reloadObject) {
    Object* button = InterfaceChild("ButtonReload");
    reloadObject = button ? button->GetComponent<Button>() : nullptr;
  }
  if (Button* reload = reloadObject.Get()) {
    Ref<WSKPlayer> self(this);
    reload->AddRunTimeClick([self] {
      if (WSKPlayer* player = self.Get()) player->Reload(true);
    });
  }
  if (!ammoGrid) ammoGrid = InterfaceChild("AmmoGrid");
  if (!weapons.empty() && weapons[0]) {
    weaponIndex = 0;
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

void WSKPlayer::BindInterface() {
  const GameControl* control = Control();
  const Object* canvas = control ? control->GameCanvas() : nullptr;
  if (!playerInterface && canvas != nullptr) playerInterface = canvas->FindChild("PlayerInterface");
  if (!crosshair) crosshair = InterfaceChild("Crosshair");
}

Object* WSKPlayer::InterfaceChild(std::string_view path) const {
  const Object* root = playerInterface.Get();
  return root ? root->FindChild(path) : nullptr;
}

void WSKPlayer::OnFrame() {
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  if (hurtTimeCount > 0) hurtTimeCount -= deltaTime;
  deadBody_.Settle(GetObject(), deltaTime);
}

void WSKPlayer::SetHealth() {
  Object* grid = healthGrid.Get();
  const Object* icon = grid ? grid->FindChild("Health") : nullptr;
  if (icon == nullptr) return;
  for (int i = 1; i < healthMax; ++i) MatchPose(GetWorld().Instantiate(*icon, grid), *icon);
  IconRow::Turn(grid, IconRow::kHealthIcon, 0, health, true);
  IconRow::Turn(grid, IconRow::kHealthIcon, health, healthMax, false);
}

void WSKPlayer::ChangeHealth(int changeValue) {
  const int before = health;
  // A maximum below 0 (a negative configured health) holds health at 0.
  const int after = std::clamp(Math::AddClamped(before, changeValue), 0, std::max(healthMax, 0));
  const Object* grid = healthGrid.Get();
  // Every heart that changes shows it, whatever the hurt interval lets the clip do.
  IconRow::Turn(grid, IconRow::kHealthIcon, std::min(before, after), std::max(before, after), after > before);
  if (changeValue >= 1) {
    for (index = before; index < after; ++index) IconRow::Play(grid, IconRow::kHealthIcon, index, "HealthGain");
  }
  health = after;
  if (changeValue <= -1 && hurtTimeCount <= 0) {
    hurtTimeCount = hurtTime;
    IconRow::Play(grid, IconRow::kHealthIcon, health, "HealthLose");
  }
  if (health <= 0) Die();
}

void WSKPlayer::ChangeScore(int changeValue) {
  score = Math::AddClamped(score, changeValue);
  Text* label = scoreText.Get();
  if (label == nullptr) return;
  label->text = std::to_string(score);
  if (auto* player = label->GetObject().GetComponent<ClipPlayer>(); player != nullptr && player->clip) {
    player->Stop();
    player->Play();
  }
}

void WSKPlayer::Die() {
  if (isDead) return;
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
    return;
  }
  Object& self = GetObject();
  deadBody_.Fall(self);
  if (auto* clips = self.GetComponent<ClipPlayer>()) clips->Stop();
  if (control == nullptr) return;
  if (Object* canvas = control->GameCanvas()) canvas->SetActive(false);
  SendMessage(control->ControllerObject(), Messages::GameOver, 2.0f);
}

WSKWeapon* WSKPlayer::SelectedWeapon() const {
  if (weaponIndex < 0 || weaponIndex >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[weaponIndex].Get();
}

Image* WSKPlayer::CrosshairImage() const {
  const Object* image = crosshair.Get();
  return image ? image->GetComponent<Image>() : nullptr;
}

void WSKPlayer::SetWeapon(int setValue) {
  weaponIndex = setValue;
  WSKWeapon* weapon = SelectedWeapon();
  if (weapon == nullptr) return;
  if (weapon->GetObject().Name().find(kCopyMark) == std::string::npos) {
    WSKWeapon& designers = *weapon;
    const Object& original = designers.GetObject();
    weapon = &GetWorld().Instantiate(designers, original.Position(), original.Rotation(), original.Parent());
    weapon->CopiedFrom(designers);
    weapon->ammoCount = weapon->ammo;
    weapons[weaponIndex] = weapon;
  }
  weapon->fireRateCount = 0;
  ShowAmmoIcons(*weapon);
  ShowInventoryIcon("InventoryWeapons/Icon", *weapon);
  ShowInventoryIcon("Player2InventoryWeapons/Icon", *weapon);
}

void WSKPlayer::ShowAmmoIcons(const WSKWeapon& weapon) {
  Object* grid = ammoGrid.Get();
  if (grid != nullptr) {
    const auto& icons = grid->Children();
    for (ammoIndex = 0; ammoIndex < static_cast<int>(icons.size()); ++ammoIndex) icons[ammoIndex]->SetActive(false);
    if (auto* layout = grid->GetComponent<GridLayout>(); layout != nullptr && weapon.ammoIcon) {
      layout->cellSize = Vector2(weapon.ammoIcon->width, weapon.ammoIcon->height);
    }
  }
  SetImageSprite(crosshair.Get(), weapon.crosshair);
  if (grid == nullptr) return;
  // The grid grows by copies of its first icon and never shrinks.
  const Object* first = grid->FindChild("Ammo");
  for (ammoIndex = 0; ammoIndex < weapon.ammo; ++ammoIndex) {
    if (Object* icon = IconRow::Slot(grid, ammoIndex)) {
      icon->SetActive(true);
      SetImageSprite(icon->FindChild(IconRow::kAmmoIcon), weapon.ammoIcon);
    } else if (first != nullptr) {
      MatchPose(GetWorld().Instantiate(*first, grid), *first);
    }
  }
}

void WSKPlayer::ShowInventoryIcon(std::string_view path, const WSKWeapon& weapon) {
  SetImageSprite(InterfaceChild(path), weapon.ammoIcon);
}

void WSKPlayer::Reload(bool refillAmmo) {
  WSKWeapon* weapon = SelectedWeapon();
  if (weapon == nullptr) return;
  if (weaponIndex != 0 && weapon->ammoCount <= 0) {
    // An empty picked-up weapon is not reloaded: the next usable one takes over.
    NextWeapon();
    return;
  }
  if (refillAmmo) weapon->ammoCount = weapon->ammo;
  RefreshReloadButton();
  const Object* grid = ammoGrid.Get();
  const int loaded = std::clamp(weapon->ammoCount, 0, std::max(weapon->ammo, 0));
  IconRow::Turn(grid, IconRow::kAmmoIcon, 0, loaded, true);
  IconRow::Turn(grid, IconRow::kAmmoIcon, loaded, weapon->ammo, false);
  for (ammoIndex = 0; ammoIndex < weapon->ammo; ++ammoIndex) {
    Object* icon = IconRow::Slot(grid, ammoIndex);
    if (icon == nullptr) continue;
    icon->SetActive(true);
    if (ammoIndex < loaded && weapon->ammoReloadAnimation)
      IconRow::Play(grid, IconRow::kAmmoIcon, ammoIndex, weapon->ammoReloadAnimation->name);
  }
  const GameControl* control = Control();
  AudioSource* source = control ? control->SoundSource() : nullptr;
  if (source != nullptr && weapon->soundReload) {
    source->pitch = GetWorld().GetTime().TimeScale();
    source->PlayOneShot(weapon->soundReload);
  }
}

void WSKPlayer::RefreshReloadButton() {
  Button* button = reloadObject.Get();
  if (button == nullptr) return;
  const WSKWeapon* defaultSlot = weapons.empty() ? nullptr : weapons[0].Get();
  const GameControl* control = Control();
  const bool empty = weaponIndex == 0 && defaultSlot != nullptr && defaultSlot->ammoCount <= 0;
  button->GetObject().SetActive(empty && control != nullptr && control->GameCanvas() != nullptr);
}

void WSKPlayer::NextWeapon() {
  const int count = static_cast<int>(weapons.size());
  const int old = weaponIndex;
  int slot = 0;
  // An index a designer action set outside the slots starts the search at slot 0.
  for (int candidate = old >= -1 && old < count - 1 ? old + 1 : 0; candidate < count; ++candidate) {
    const WSKWeapon* weapon = weapons[candidate].Get();
    if (weapon != nullptr && (weapon->ammoCount > 0 || candidate == 0)) {
      slot = candidate;
      break;
    }
  }
  if (slot == old) return;
  SetWeapon(slot);
  Reload(false);
}

void WSKPlayer::PickupWeapon(WSKWeapon* weapon) {
  // An icon identifies a weapon kind; a weapon without one matches no slot.
  if (weapon == nullptr || !weapon->ammoIcon) return;
  for (index = 0; index < static_cast<int>(weapons.size()); ++index) {
    WSKWeapon* slot = weapons[index].Get();
    if (slot == nullptr || slot->ammoIcon != weapon->ammoIcon) continue;
    slot->ammoCount = slot->ammo;
    SetWeapon(index);
    Reload(true);
    return;
  }
}

}  // namespace Waystrike
