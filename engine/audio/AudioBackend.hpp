// Where sounds go: the recording backend in headless runs, the sound device in the window.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.hpp"

namespace Waystrike::Engine {

/// One sound starting to play.
struct VoiceStart {
  AssetRef<AudioClip> clip;
  /// Path of the object whose source plays it.
  std::string source;
  /// Effective gain: source volume × one-shot scale × listener volume (unless the source ignores it).
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

/// Plays voices; every call comes from the main thread.
class AudioBackend {
 public:
  using VoiceId = std::uint32_t;
  virtual ~AudioBackend() = default;
  /// Starts a voice at once.
  virtual VoiceId Start(const VoiceStart& voice) = 0;
  /// A playing voice follows its source's volume and pitch; called once a frame.
  virtual void Update(VoiceId voice, float volume, float pitch) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// False once the voice has ended or was stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Once a frame, `realSeconds` after the last call.
  virtual void Advance(float realSeconds) = 0;
};

}  // namespace Waystrike::Engine
