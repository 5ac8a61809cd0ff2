// The weapon slots of a player and their ammunition grid.
#include "player/WeaponSlots.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationClip.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "player/IconRow.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

// Marks an instantiated object by its name. Select() relies on it to recognise a player's copy;
// without the mark, each selection would copy the weapon again and refill it.
constexpr std::string_view kCopyMark = "(Clone)";

// Accepts null, so a failed lookup can be passed straight in.
void SetImageSprite(Object* object, const AssetRef<Sprite>& sprite) {
  if (object == nullptr) return;
  if (auto* image = object->GetComponent<Image>()) image->sprite = sprite;
}

}  // namespace

// weaponIndex can lie outside the slots, so it is checked here: with three slots, -1 and 3 both
// give null, as an empty slot does.
WSKWeapon* WeaponSlots::Selected() const {
  const auto& weapons = player_.weapons;
  const int slot = player_.weaponIndex;
  if (slot < 0 || slot >= static_cast<int>(weapons.size())) return nullptr;
  return weapons[slot].Get();
}

// The index is stored even when the slot turns out empty; the icons then stay as they were.
void WeaponSlots::Select(int slot) {
  player_.weaponIndex = slot;
  WSKWeapon* weapon = Selected();
  if (weapon == nullptr) return;
  // First use of a slot: the copy takes the designer's place in `weapons`, so later selections
  // find the mark and keep the bullets that are left.
  if (weapon->GetObject().Name().find(kCopyMark) == std::string::npos) {
    WSKWeapon& designers = *weapon;
    const Object& original = designers.GetObject();
    weapon = &player_.GetWorld().Instantiate(designers, original.Position(), original.Rotation(), original.Parent());
    weapon->CopiedFrom(designers);
    weapon->ammoCount = weapon->ammo;
    player_.weapons[slot] = weapon;
  }
  weapon->fireRateCount = 0;
  ShowAmmoIcons(*weapon);
  // Both players' paths are tried; one that this player's interface lacks is skipped.
  ShowInventoryIcon("InventoryWeapons/Icon", *weapon);
  ShowInventoryIcon("Player2InventoryWeapons/Icon", *weapon);
}

void WeaponSlots::ShowAmmoIcons(const WSKWeapon& weapon) {
  int& ammoIndex = player_.ammoIndex;  // the loop counter, as the level format keeps it
  Object* grid = player_.ammoGrid.Get();
  if (grid != nullptr) {
    const auto& icons = grid->Children();
    // Everything goes off first, so a 6-bullet weapon chosen after a 10-bullet one leaves icons 6
    // to 9 hidden.
    for (ammoIndex = 0; ammoIndex < static_cast<int>(icons.size()); ++ammoIndex) icons[ammoIndex]->SetActive(false);
    if (auto* layout = grid->GetComponent<GridLayout>(); layout != nullptr && weapon.ammoIcon) {
      layout->cellSize = Vector2(weapon.ammoIcon->width, weapon.ammoIcon->height);
    }
  }
  // Set before the grid test, because the crosshair does not depend on an ammo grid.
  SetImageSprite(player_.crosshair.Get(), weapon.crosshair);
  if (grid == nullptr) return;
  // The grid grows by copies of its first icon and never shrinks.
  const Object* first = grid->FindChild("Ammo");
  // With one icon and a load of 6, pass 0 dresses the first icon and passes 1 to 5 add copies of
  // it, which is why they need no sprite of their own here.
  for (ammoIndex = 0; ammoIndex < weapon.ammo; ++ammoIndex) {
    if (Object* icon = IconRow::Slot(grid, ammoIndex)) {
      icon->SetActive(true);
      SetImageSprite(icon->FindChild(IconRow::kAmmoIcon), weapon.ammoIcon);
    } else if (first != nullptr) {
      IconRow::AddCopy(player_.GetWorld(), *first, grid);
    }
  }
}

void WeaponSlots::ShowInventoryIcon(std::string_view path, const WSKWeapon& weapon) {
  const Object* root = player_.playerInterface.Get();
  SetImageSprite(root ? root->FindChild(path) : nullptr, weapon.ammoIcon);
}

void WeaponSlots::Reload(bool refillAmmo) {
  WSKWeapon* weapon = Selected();
  if (weapon == nullptr) return;
  // Next() calls Reload(false) on the slot it picks. That cannot go round forever: the search only
  // moves upward or falls back to slot 0, which this test exempts.
  if (player_.weaponIndex != 0 && weapon->ammoCount <= 0) {
    // An empty picked-up weapon is not reloaded: the next usable one takes over.
    Next();
    return;
  }
  if (refillAmmo) weapon->ammoCount = weapon->ammo;
  // Follows the refill, since the button's state depends on the bullet count.
  RefreshReloadButton();
  const Object* grid = player_.ammoGrid.Get();
  // std::clamp needs its upper bound at or above the lower, hence the inner max. With a load of 6
  // and 4 bullets, icons 0 to 3 are turned on and 4 and 5 off.
  const int loaded = std::clamp(weapon->ammoCount, 0, std::max(weapon->ammo, 0));
  IconRow::Turn(grid, IconRow::kAmmoIcon, 0, loaded, true);
  IconRow::Turn(grid, IconRow::kAmmoIcon, loaded, weapon->ammo, false);
  int& ammoIndex = player_.ammoIndex;
  for (ammoIndex = 0; ammoIndex < weapon->ammo; ++ammoIndex) {
    Object* icon = IconRow::Slot(grid, ammoIndex);
    if (icon == nullptr) continue;
    // Spent bullets keep an active slot too; only loaded ones play the reload clip.
    icon->SetActive(true);
    if (ammoIndex < loaded && weapon->ammoReloadAnimation)
      IconRow::Play(grid, IconRow::kAmmoIcon, ammoIndex, weapon->ammoReloadAnimation->name);
  }
  const GameControl* control = player_.Control();
  AudioSource* source = control ? control->SoundSource() : nullptr;
  if (source != nullptr && weapon->soundReload) {
    // The sound follows the game's speed: at time scale 0.5 it plays at half pitch.
    source->pitch = player_.GetWorld().GetTime().TimeScale();
    source->PlayOneShot(weapon->soundReload);
  }
}

void WeaponSlots::RefreshReloadButton() {
  Button* button = player_.reloadObject.Get();
  if (button == nullptr) return;
  const auto& weapons = player_.weapons;
  const WSKWeapon* defaultSlot = weapons.empty() ? nullptr : weapons[0].Get();
  const GameControl* control = player_.Control();
  // Only slot 0 can ask for a reload, because an empty weapon in a higher slot is replaced by
  // Next() instead.
  const bool empty = player_.weaponIndex == 0 && defaultSlot != nullptr && defaultSlot->ammoCount <= 0;
  button->GetObject().SetActive(empty && control != nullptr && control->GameCanvas() != nullptr);
}

void WeaponSlots::Next() {
  const auto& weapons = player_.weapons;
  const int count = static_cast<int>(weapons.size());
  const int old = player_.weaponIndex;
  int slot = 0;
  // An index a designer action set outside the slots starts the search at slot 0.
  for (int candidate = old >= -1 && old < count - 1 ? old + 1 : 0; candidate < count; ++candidate) {
    const WSKWeapon* weapon = weapons[candidate].Get();
    // Slot 0 is accepted even without bullets, so there is a weapon to fall back on. With bullets
    // {0, 0, 6}, slot 0 leads to slot 2, and from there, the last slot, the search starts over and
    // takes slot 0.
    if (weapon != nullptr && (weapon->ammoCount > 0 || candidate == 0)) {
      slot = candidate;
      break;
    }
  }
  if (slot == old) return;
  Select(slot);
  Reload(false);
}

void WeaponSlots::Pickup(WSKWeapon* weapon) {
  // An icon identifies a weapon kind; a weapon without one matches no slot.
  if (weapon == nullptr || !weapon->ammoIcon) return;
  auto& weapons = player_.weapons;
  int& index = player_.index;  // the loop counter, as the level format keeps it
  for (index = 0; index < static_cast<int>(weapons.size()); ++index) {
    WSKWeapon* slot = weapons[index].Get();
    if (slot == nullptr || slot->ammoIcon != weapon->ammoIcon) continue;
    // Filled before Reload, which would take an empty slot above 0 for used up and move on to
    // Next().
    slot->ammoCount = slot->ammo;
    Select(index);
    Reload(true);
    return;
  }
}

}  // namespace Waystrike
