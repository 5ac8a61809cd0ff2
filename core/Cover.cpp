// The hide button, cover input and the hiding routines.
#include "core/Cover.hpp"

#include "core/Messages.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

void Cover::Offer() {
  SetHideButton(true);
  const bool autoHide = controller_.playerObject && controller_.playerObject->autoHide;
  if (autoHide) controller_.StartRoutine(Routines::StartHiding);
  Object* hide = HideButton();
  Button* button = hide ? hide->GetComponent<Button>() : nullptr;
  if (button == nullptr) return;
  // Cover toggling replaces these; added here, they pile up with any left from before.
  const RoutineName routine = autoHide ? Routines::StopHiding : Routines::StartHiding;
  Ref<WSKGameController> self(&controller_);
  button->AddRunTimeClick([self, routine] {
    if (WSKGameController* controller = self.Get()) controller->StartRoutine(routine);
  });
}

Object* Cover::HideButton() const {
  const Object* canvas = controller_.gameCanvas.Get();
  return canvas ? canvas->FindChild("ButtonHide") : nullptr;
}

void Cover::SetHideButton(bool on) {
  if (Object* hide = HideButton()) hide->SetActive(on);
}

void Cover::ReadInput(const WSKWaypoint& waypoint, const WSKPlayer& player1) {
  const Input& input = controller_.GetWorld().GetInput();
  const bool coverActive = waypoint.hidingObject->GetObject().ActiveInHierarchy();
  const std::string& button = player1.hideButton;
  // With autoHide the player stays in cover and holds the button to come out.
  const bool hide = player1.autoHide ? input.GetButtonUp(button) : input.GetButtonDown(button);
  const bool leave = player1.autoHide ? input.GetButtonDown(button) : input.GetButtonUp(button);
  if (hide && coverActive) {
    controller_.StartRoutine(Routines::StartHiding);
  } else if (leave || !coverActive) {
    controller_.StartRoutine(Routines::StopHiding);
  }
}

Routine Cover::StartHiding() { co_return; }

Routine Cover::StopHiding() { co_return; }

}  // namespace Waystrike
