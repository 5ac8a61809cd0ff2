// A component that plays sounds from its object: one main clip (Play/Stop, optionally looping
// or started with the object) and any number of overlapping one-shots.
#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

class AudioSource : public Component {
  WAYSTRIKE_COMPONENT(AudioSource, Component);

  /// 0..1; scales every sound of this source, also those already playing.
  float volume = 1;
  /// Playback speed and pitch factor, also for those already playing.
  float pitch = 1;
  /// Plays at `volume` whatever the listener volume is (music).
  bool ignoreListenerVolume = false;
  /// The main clip, played by Play().
  AssetRef<AudioClip> clip;
  bool loop = false;
  /// Play the main clip before the first frame.
  bool playOnStart = false;

  /// Plays the main clip from its start (restarting it when it plays already).
  void Play();
  /// Stops the main clip and every one-shot of this source.
  void Stop();
  /// True while the main clip or a one-shot is playing.
  bool IsPlaying() const;
  /// Plays `sound` once, over whatever plays already, at `volume` × `volumeScale`.
  void PlayOneShot(const AssetRef<AudioClip>& sound, float volumeScale = 1);

  void Start() override;

 private:
  bool CanPlay(const AssetRef<AudioClip>& sound, std::string_view call) const;
};

}  // namespace Waystrike::Engine
