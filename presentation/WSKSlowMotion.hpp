// Slow motion: eases the time scale down to a target, holds it for a while of real time, eases
// it back and ends at exactly 1. Switching the object off ends it at once at normal speed. A
// pause (a scale of 0 that someone else set) is never lifted: the effect waits for the resume.
// Its cue (a vignette, say) shows from the start of the slow-down until the speed is back.
#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKSlowMotion : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKSlowMotion, Engine::Component);

  float targetSpeed = 0.5f;  ///< time scale while held
  /// The easing fraction per step is real frame time × this.
  float targetSpeedChange = 10;
  float endTime = 2;  ///< real seconds held
  Engine::AssetRef<Engine::AudioClip> startSound;  ///< kept as level data; not played
  Engine::AssetRef<Engine::AudioClip> endSound;    ///< kept as level data; not played
  bool playOnEnabled = true;
  /// Switched on while a slow motion of this component runs, off when the last one has ended.
  Engine::Ref<Engine::Object> cue;

  void OnSwitchedOn() override;
  void OnSwitchedOff() override;

  /// Starts another slow motion; several may run and each sets the one time scale.
  void StartSlowMotion();

 private:
  Engine::Routine SlowMotion();
  /// True once the scale is within reach of `target`, and the game not paused.
  bool Reached(float target) const;
  /// One easing step of the time scale toward `target` and the wait that follows it; while
  /// paused, only the wait for the next frame.
  Engine::WaitAwaiter StepToward(float target);
  bool Paused() const;
  void SetScale(float scale);

  std::uint64_t ownSet_ = 0;  // the time's count of scale sets after this effect's last one
  void ShowCue(bool shown);

  int running_ = 0;  ///< slow motions under way
};

}  // namespace Waystrike
