/*
 * Simulates playback by arithmetic alone. Start writes a lasting play record and a live voice;
 * Advance moves the live voices on and removes the finished ones, which is what makes IsPlaying
 * turn false. Stop removes a voice early but leaves its play record.
 */
#include "engine/audio/RecordingAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.hpp"

namespace Waystrike::Engine {

AudioBackend::VoiceId RecordingAudioBackend::Start(const VoiceStart& voice) {
  const std::string clip = voice.clip ? voice.clip->name : std::string();
  plays_.push_back({clip, voice.source, voice.volume, voice.pitch, voice.loop, time_.FrameCount(),
                    time_.TimeSinceStart()});
  // A voice without a clip has length 0, so unless it loops it goes at the next Advance.
  const float length = voice.clip ? voice.clip->length : 0;
  voices_.push_back({nextId_, clip, voice.source, voice.volume, voice.pitch, voice.loop, length, 0});
  return nextId_++;
}

void RecordingAudioBackend::Update(VoiceId voice, float volume, float pitch) {
  if (LiveVoice* live = Find(voice)) live->volume = volume, live->pitch = pitch;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const LiveVoice& live) { return live.id == voice; });
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const LiveVoice& live) { return live.id == voice; });
}

void RecordingAudioBackend::Advance(float realSeconds) {
  // Pitch is playback speed; a negative pitch plays backwards at the same speed.
  for (LiveVoice& live : voices_) {
    live.position += realSeconds * std::abs(live.pitch);
    // With length 2, position 1.9 and a step of 0.2, the voice wraps to 0.1. The length test
    // avoids fmod by zero, which would give NaN.
    if (live.loop && live.length > 0) live.position = std::fmod(live.position, live.length);
  }
  // Looping voices leave only through Stop. A voice at pitch 0 does not move, so it stays as well.
  std::erase_if(voices_, [](const LiveVoice& live) { return !live.loop && live.position >= live.length; });
}

RecordingAudioBackend::LiveVoice* RecordingAudioBackend::Find(VoiceId voice) {
  auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const LiveVoice& live) { return live.id == voice; });
  // The pointer holds only until voices_ next changes.
  return found == voices_.end() ? nullptr : &*found;
}

}  // namespace Waystrike::Engine
