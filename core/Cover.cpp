// The hide button, cover input and the hiding routines.
#include "core/Cover.hpp"

#include <algorithm>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "interface/Messages.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKHittable.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kSlideTimeout = 0.5f;  // seconds of scaled time
constexpr float kSlideRate = 20;       // part of the way per second
constexpr float kCloseEnough = 0.5f;   // units

float Distance(const Object& a, const Object& b) { return glm::distance(a.Position(), b.Position()); }

void PlaceAt(Object& view, const Object& goal) {
  view.SetPosition(goal.Position());
  view.SetRotation(goal.Rotation());
}

/// Marks a slide as under way for as long as its routine lives, however it ends. The mark is
/// the controller's, which may be gone by the time the routine's frame is destroyed.
class SlideMark {
 public:
  SlideMark(WSKGameController& controller, bool& mark) : controller_(&controller), mark_(mark) { mark_ = true; }
  ~SlideMark() {
    if (controller_) mark_ = false;
  }
  SlideMark(const SlideMark&) = delete;
  SlideMark& operator=(const SlideMark&) = delete;

 private:
  Ref<WSKGameController> controller_;
  bool& mark_;
};

}  // namespace

void Cover::Offer() {
  SetHideButton(true);
  // With autoHide the player hides at once, and StartHiding leaves the button to come out.
  if (controller_.playerObject && controller_.playerObject->autoHide) {
    controller_.StartRoutine(Routines::StartHiding);
  } else {
    SetClick(Routines::StartHiding);
  }
}

Object* Cover::HideButton() const {
  const Object* canvas = controller_.gameCanvas.Get();
  return canvas ? canvas->FindChild("ButtonHide") : nullptr;
}

Button* Cover::HideButtonClicks() const {
  const Object* hide = HideButton();
  return hide ? hide->GetComponent<Button>() : nullptr;
}

void Cover::SetHideButton(bool on) {
  if (Object* hide = HideButton()) hide->SetActive(on);
}

void Cover::SetClick(RoutineName routine) {
  Button* button = HideButtonClicks();
  if (button == nullptr) return;
  button->ClearRunTimeClicks();
  Ref<WSKGameController> self(&controller_);
  button->AddRunTimeClick([self, routine] {
    if (WSKGameController* controller = self.Get()) controller->StartRoutine(routine);
  });
}

void Cover::SetHideButtonScale(float y) {
  if (Object* hide = HideButton()) hide->SetLocalScale({1, y, 1});
}

void Cover::ReadInput(const WSKWaypoint& waypoint, const WSKPlayer& player1) {
  const Input& input = controller_.GetWorld().GetInput();
  const WSKHittable* cover = waypoint.hidingObject.Get();
  const bool coverActive = cover != nullptr && cover->GetObject().ActiveInHierarchy();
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

float Cover::SlideStep(Object& view, const Object& goal, float& timeout) const {
  const float deltaTime = controller_.GetWorld().GetTime().DeltaTime();
  const float fraction = std::min(1.0f, deltaTime * kSlideRate);
  // Along the straight line: an arc about the scene's origin would depend on where the level lies.
  view.SetPosition(Math::Lerp(view.Position(), goal.Position(), fraction));
  view.SetRotation(Math::Slerp(view.Rotation(), goal.Rotation(), fraction));
  timeout -= deltaTime;
  return deltaTime;
}

Routine Cover::StartHiding() {
  if (slidingIn_) co_return;
  const SlideMark mark(controller_, slidingIn_);
  controller_.StopRoutine(Routines::StopHiding);
  SetClick(Routines::StopHiding);
  const WSKWaypoint* waypoint = controller_.currentWaypoint.Get();
  Ref<WSKHittable> cover;
  if (waypoint != nullptr) cover = waypoint->hidingObject;
  const Ref<WSKPlayer> player = controller_.playerObject;
  if (!cover || !player) co_return;
  if (ClipPlayer* clips = controller_.playerAnimation.Get()) clips->Stop();
  float timeout = kSlideTimeout;
  while (cover && player && Distance(player->GetObject(), cover->GetObject()) > kCloseEnough) {
    const float deltaTime = SlideStep(player->GetObject(), cover->GetObject(), timeout);
    co_await Wait::ScaledSeconds(deltaTime);
    if (timeout <= 0) break;
  }
  if (!player) co_return;
  if (!cover) {
    // The cover was destroyed on the way: nothing to hide behind, so back to the waypoint.
    controller_.StartRoutine(Routines::StopHiding);
    co_return;
  }
  PlaceAt(player->GetObject(), cover->GetObject());
  SetHideButtonScale(-1);
  player->hidingObject = cover;
}

Routine Cover::StopHiding() {
  if (slidingOut_) co_return;
  const SlideMark mark(controller_, slidingOut_);
  controller_.StopRoutine(Routines::StartHiding);
  if (Button* button = HideButtonClicks()) button->ClearRunTimeClicks();
  // The waypoint left, even if travel arrives at the next one before the slide ends.
  const Ref<WSKWaypoint> waypoint = controller_.currentWaypoint;
  const Ref<WSKPlayer> player = controller_.playerObject;
  if (!waypoint || !player) co_return;
  // Only a move out plays the clip: StopHiding is started every frame while the cover is off,
  // and a clip restarted every frame would never play.
  const bool away = Distance(player->GetObject(), waypoint->GetObject()) > kCloseEnough;
  ClipPlayer* clips = controller_.playerAnimation.Get();
  if (away && clips != nullptr && waypoint->endAnimation) clips->Play(waypoint->endAnimation->name);
  float timeout = kSlideTimeout;
  while (waypoint && player && Distance(player->GetObject(), waypoint->GetObject()) > kCloseEnough) {
    const float deltaTime = SlideStep(player->GetObject(), waypoint->GetObject(), timeout);
    co_await Wait::ScaledSeconds(deltaTime);
    if (timeout <= 0) break;
  }
  if (!waypoint || !player) co_return;
  PlaceAt(player->GetObject(), waypoint->GetObject());
  // Upright in either case, so that a button shown again later does not claim the player hides.
  SetHideButtonScale(1);
  const WSKHittable* cover = waypoint->hidingObject.Get();
  if (cover != nullptr && cover->GetObject().ActiveInHierarchy()) {
    SetClick(Routines::StartHiding);
  } else {
    SetHideButton(false);
  }
  player->hidingObject = {};
}

}  // namespace Waystrike
