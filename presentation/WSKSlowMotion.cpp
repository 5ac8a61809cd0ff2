// The slow-motion routine: slow down, hold in real time, recover, snap to 1.
#include "presentation/WSKSlowMotion.hpp"

#include <cmath>

#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr float kCloseEnough = 0.05f;

float Lerp(float from, float to, float fraction) { return from + (to - from) * Math::Clamp01(fraction); }

}  // namespace

void WSKSlowMotion::Describe(TypeBuilder<WSKSlowMotion>& type) {
  type.WAYSTRIKE_FIELD(targetSpeed)
      .WAYSTRIKE_FIELD(targetSpeedChange)
      .WAYSTRIKE_FIELD(endTime)
      .WAYSTRIKE_FIELD(startSound)
      .WAYSTRIKE_FIELD(endSound)
      .WAYSTRIKE_FIELD(playOnEnabled)
      .WAYSTRIKE_FIELD(cue)
      .WAYSTRIKE_OPERATION(StartSlowMotion);
}
WAYSTRIKE_REGISTER(WSKSlowMotion)

void WSKSlowMotion::OnSwitchedOn() {
  if (playOnEnabled) StartSlowMotion();
}

void WSKSlowMotion::OnSwitchedOff() {
  if (!Paused()) SetScale(1);
  // Its routines end with the object: the cue goes with them.
  running_ = 0;
  ShowCue(false);
}

void WSKSlowMotion::ShowCue(bool shown) {
  if (Object* shownCue = cue.Get()) shownCue->SetActive(shown);
}

void WSKSlowMotion::StartSlowMotion() { StartRoutine(SlowMotion()); }

Routine WSKSlowMotion::SlowMotion() {
  ++running_;
  ShowCue(true);
  while (!Reached(targetSpeed)) {
    const WaitAwaiter wait = StepToward(targetSpeed);
    co_await wait;
  }
  SetScale(targetSpeed);
  const float hold = endTime;
  co_await Wait::RealSeconds(hold);
  while (!Reached(1)) {
    const WaitAwaiter wait = StepToward(1);
    co_await wait;
  }
  SetScale(1);
  if (--running_ <= 0) ShowCue(false);
}

bool WSKSlowMotion::Reached(float target) const {
  return !Paused() && std::abs(GetWorld().GetTime().TimeScale() - target) <= kCloseEnough;
}

WaitAwaiter WSKSlowMotion::StepToward(float target) {
  if (Paused()) return Wait::NextFrame();
  const Time& time = GetWorld().GetTime();
  const float lastStep = time.DeltaTime();
  const float eased = Lerp(time.TimeScale(), target, time.UnscaledDeltaTime() * targetSpeedChange);
  SetScale(eased);
  // About a frame: as long as the last frame took in scaled time. Once the scale has reached 0
  // no scaled time would ever pass, so the next frame is waited for instead.
  return eased > 0 ? Wait::ScaledSeconds(lastStep) : Wait::NextFrame();
}

bool WSKSlowMotion::Paused() const {
  const Time& time = GetWorld().GetTime();
  return time.TimeScale() == 0 && time.ScaleSets() != ownSet_;
}

void WSKSlowMotion::SetScale(float scale) {
  Time& time = GetWorld().GetTime();
  time.SetTimeScale(scale);
  ownSet_ = time.ScaleSets();
}

}  // namespace Waystrike
