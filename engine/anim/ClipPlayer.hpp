// Plays animation clips on its object: one clip at a time, chosen by name, advanced each
// frame by scaled time (or real time, for interface intros that run while the game is paused).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

class ClipPlayer : public Component {
  WAYSTRIKE_COMPONENT(ClipPlayer, Component);

  /// The clips this player holds, found by their asset names.
  std::vector<AssetRef<AnimationClip>> clips;
  /// The default clip; it counts as held even when it is not listed in `clips`.
  AssetRef<AnimationClip> clip;
  /// Play the default clip whenever the object is switched on.
  bool playAutomatically = true;
  /// Advance by real time instead of scaled time.
  bool useRealTime = false;

  /// Plays the named clip from its start and shows its first pose at once. An unknown name or
  /// an unplayable clip is an error log and changes nothing.
  bool Play(std::string_view name);
  /// The default clip.
  bool Play();
  /// Stops playback where it is; the pose stays.
  void Stop();
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const;
  /// Moves the named clip to `seconds` (making it the current clip, playing or not); the pose
  /// follows at the next Sample or frame.
  bool SetTime(std::string_view name, float seconds);
  /// The named clip's time, 0 when it is not the current clip.
  float Time(std::string_view name) const;
  /// Applies the current clip's pose at its time now.
  void Sample();
  /// The clip held under `name`, or null.
  const AssetRef<AnimationClip>* Find(std::string_view name) const;
  /// The current clip (the last one played or set), or null.
  const AnimationClip* Current() const { return current_.get(); }

  void OnSwitchedOn() override;
  void OnFrame() override;

 private:
  const AssetRef<AnimationClip>* FindOrReport(std::string_view name) const;
  bool Select(const AssetRef<AnimationClip>& selected);
  bool Begin(const AssetRef<AnimationClip>& selected);

  AssetRef<AnimationClip> current_;
  std::vector<Ref<Object>> targets_;  // one a track of the current clip; unset when missing
  double time_ = 0;
  bool playing_ = false;
  std::uint64_t playFrame_ = 0;
};

}  // namespace Waystrike::Engine
