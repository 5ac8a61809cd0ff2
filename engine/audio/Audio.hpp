// The world's audio: the listener volume that scales every source (except those that ignore
// it), the voices that sources are playing, and the backend they play on.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/base/Ref.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class AudioSource;
class RecordingAudioBackend;

class Audio : public WorldExtension {
 public:
  /// Starts with the recording backend.
  explicit Audio(World& world);
  ~Audio() override;

  /// The master volume, 0..1.
  float ListenerVolume() const { return listenerVolume_; }
  /// Clamped to 0..1; a value that is not a number is refused with an error log.
  void SetListenerVolume(float volume);

  /// Replaces the backend; sounds playing on the old one are dropped.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  /// The recording backend's plays and voices; null with another backend.
  RecordingAudioBackend* Recording() const;

  /// Playing voices follow their sources' volume and pitch; ended voices and voices of
  /// switched-off or destroyed sources go.
  void EndFrame() override;

 private:
  friend class AudioSource;
  struct Voice {
    AudioBackend::VoiceId id = 0;
    Ref<AudioSource> source;
    float scale = 1;
    bool main = false;  // started by Play(), not a one-shot
  };

  void Play(AudioSource& source, const AssetRef<AudioClip>& clip, float scale, bool main);
  void Stop(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  float EffectiveVolume(const AudioSource& source, float scale) const;

  World& world_;
  float listenerVolume_ = 1;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
};

}  // namespace Waystrike::Engine
