// The headless audio backend: keeps a record of every play and follows each voice's playback
// position so that sources know when a sound has ended. Nothing is heard.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace Waystrike::Engine {

class Time;

/// One sound as it started.
struct PlayRecord {
  std::string clip;
  std::string source;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::uint64_t frame = 0;
  /// Scaled seconds since the world started.
  double time = 0;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  /// A voice that is still playing, with the gain and pitch it has now.
  struct LiveVoice {
    VoiceId id = 0;
    std::string clip;
    std::string source;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float length = 0;    // seconds of the clip
    float position = 0;  // seconds into the clip
  };

  explicit RecordingAudioBackend(const Time& time) : time_(time) {}

  const std::vector<PlayRecord>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  const std::vector<LiveVoice>& Voices() const { return voices_; }

  VoiceId Start(const VoiceStart& voice) override;
  void Update(VoiceId voice, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(float realSeconds) override;

 private:
  LiveVoice* Find(VoiceId voice);

  const Time& time_;
  std::vector<PlayRecord> plays_;
  std::vector<LiveVoice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace Waystrike::Engine
