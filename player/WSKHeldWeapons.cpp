// Held models: switched only when the selection changes, so a level's own switching of a model
// in between is left alone.
#include "player/WSKHeldWeapons.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"

namespace Waystrike {

using namespace Engine;

void WSKHeldWeapons::Describe(TypeBuilder<WSKHeldWeapons>& type) {
  type.WAYSTRIKE_FIELD(player).WAYSTRIKE_FIELD(models).WAYSTRIKE_FIELD(muzzleFlash).Rule([](const WSKHeldWeapons& held, RuleReport& report) {
    if (!held.player) report.Add("player", "no player: the held models never change");
    for (std::size_t i = 0; i < held.models.size(); ++i) {
      const Types::HeldModel& pair = held.models[i];
      if (!pair.weapon) report.AddNote(fmt::format("models/{}/weapon", i), "no weapon: the model is always hidden");
      if (!pair.model) report.AddNote(fmt::format("models/{}/model", i), "no model: the weapon shows nothing");
    }
  });
}
WAYSTRIKE_REGISTER(WSKHeldWeapons)

void WSKHeldWeapons::OnFrame() {
  const WSKPlayer* holder = player.Get();
  if (holder == nullptr) return;
  // The end screens show no weapon in the hand: once the game is over nothing is held.
  const GameControl* control = InterfaceOf<GameControl>(holder->gameController);
  WSKWeapon* selected = control != nullptr && control->IsGameOver() ? nullptr : holder->SelectedWeapon();
  if (Changed(selected)) Show(selected);
  Flash(*holder);
}

void WSKHeldWeapons::Flash(const WSKPlayer& holder) {
  const bool shot = shots_ >= 0 && holder.shotCount > shots_;
  shots_ = holder.shotCount;
  const Object* flash = muzzleFlash.Get();
  if (!shot || flash == nullptr) return;
  for (const Types::HeldModel& pair : models) {
    Object* model = pair.model.Get();
    if (model == nullptr || !model->ActiveInHierarchy()) continue;
    Object* muzzle = model->FindChild("Muzzle");
    Object& at = muzzle != nullptr ? *muzzle : *model;
    GetWorld().Instantiate(*flash, at.Position(), at.Rotation()).SetParent(&at, true);
    return;
  }
}

bool WSKHeldWeapons::Changed(const WSKWeapon* selected) const {
  // A shown weapon that is gone since counts as a change, also when nothing is selected now.
  return !showing_ || shown_.Get() != selected || (showsWeapon_ && !shown_);
}

bool WSKHeldWeapons::Holds(const Types::HeldModel& pair, const WSKWeapon* selected) {
  const WSKWeapon* weapon = pair.weapon.Get();
  return weapon != nullptr && selected != nullptr && (weapon == selected || weapon == selected->Original());
}

void WSKHeldWeapons::Show(WSKWeapon* selected) {
  shown_ = selected;
  showing_ = true;
  showsWeapon_ = selected != nullptr;
  for (const Types::HeldModel& pair : models) {
    Object* model = pair.model.Get();
    if (model == nullptr) continue;
    // One model may serve several weapons: it is shown when any of its pairs holds.
    const bool held = std::any_of(models.begin(), models.end(), [&](const Types::HeldModel& other) {
      return other.model.Get() == model && Holds(other, selected);
    });
    model->SetActive(held);
  }
}

}  // namespace Waystrike
