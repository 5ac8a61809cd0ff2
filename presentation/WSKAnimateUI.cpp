// Real-time sampling of an interface intro: the pose is set from real time each frame, and the
// last frame shows the final pose.
#include "presentation/WSKAnimateUI.hpp"

#include <fmt/format.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

// Steps an intro clip by hand from real time. PlayAnimation resets the position and starts the
// ClipPlayer that OnCreated found. OnFrame then shows the pose at animationTime before adding the
// real seconds since the last frame, so the first frame shows the pose at 0. A failed ShowPose or
// the clip's end clears isAnimating.
void WSKAnimateUI::Describe(TypeBuilder<WSKAnimateUI>& type) {
  type.WAYSTRIKE_FIELD(currentTime)
      .WAYSTRIKE_FIELD(previousTime)
      .WAYSTRIKE_FIELD(deltaTime)
      .WAYSTRIKE_FIELD(introAnimation)
      .WAYSTRIKE_FIELD(animationObject)
      .WAYSTRIKE_FIELD(animationTime)
      .WAYSTRIKE_FIELD(isAnimating)
      .WAYSTRIKE_FIELD(playOnEnabled)
      .WAYSTRIKE_OPERATION(PlayAnimation)
      .Rule([](const WSKAnimateUI& intro, RuleReport& report) {
        if (!intro.introAnimation) return;
        const auto* player = intro.GetObject().GetComponent<ClipPlayer>();
        // PlayAnimation starts the player's default clip while ShowPose goes by the intro's name,
        // so the two must be the same clip.
        if (player == nullptr || player->clip != intro.introAnimation) {
          report.Add("introAnimation", fmt::format("\"{}\" must be the default clip of a ClipPlayer on this object",
                                                   intro.introAnimation->name));
        }
      });
}
WAYSTRIKE_REGISTER(WSKAnimateUI)

void WSKAnimateUI::OnCreated() {
  currentTime = previousTime = static_cast<float>(GetWorld().GetTime().RealTimeSinceStart());
  animationObject = GetObject().GetComponent<ClipPlayer>();
}

void WSKAnimateUI::OnSwitchedOn() {
  if (playOnEnabled) PlayAnimation();
}

void WSKAnimateUI::PlayAnimation() {
  if (!introAnimation) return;
  animationTime = 0;
  // Restarting the clock keeps earlier waiting time out of the first deltaTime; otherwise an intro
  // played 5 seconds after creation would jump 5 seconds ahead.
  currentTime = previousTime = static_cast<float>(GetWorld().GetTime().RealTimeSinceStart());
  isAnimating = true;
  if (ClipPlayer* player = animationObject.Get()) player->Play();
}

void WSKAnimateUI::OnFrame() {
  if (!introAnimation || !isAnimating) return;
  const float now = static_cast<float>(GetWorld().GetTime().RealTimeSinceStart());
  deltaTime = now - previousTime;
  currentTime = previousTime = now;
  // A player that lacks the intro says so once, and the intro ends there.
  if (!ShowPose(animationTime)) {
    isAnimating = false;
    return;
  }
  animationTime += deltaTime;
  const ClipPlayer& player = *animationObject;
  const float length = player.clip ? player.clip->length : introAnimation->length;
  // A step can overshoot: with length 1, 0.98 + 0.05 gives 1.03, so the pose at exactly 1 is shown
  // before stopping.
  if (animationTime >= length) {
    ShowPose(length);
    isAnimating = false;
  }
}

bool WSKAnimateUI::ShowPose(float seconds) const {
  ClipPlayer* player = animationObject.Get();
  if (player == nullptr || !player->SetTime(introAnimation->name, seconds)) return false;
  player->Sample();
  return true;
}

}  // namespace Waystrike
