// Plays voices on a sound device through OpenAL: one OpenAL source a voice, one buffer a clip.
// Gains arrive with the listener volume already applied (a source may ignore it), so the
// OpenAL listener stays at full gain.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace Waystrike::Engine {

class World;

class OpenAlAudioBackend : public AudioBackend {
 public:
  /// A backend on the named device (empty: the system's default), or null with `error` set.
  static std::unique_ptr<OpenAlAudioBackend> Open(const std::string& device, std::string& error);
  /// Gives the world's audio a device backend; without a device it keeps recording, with a warning.
  static bool Install(World& world, const std::string& device);

  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  VoiceId Start(const VoiceStart& voice) override;
  void Update(VoiceId voice, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  /// Gives the sources of ended voices back to the pool.
  void Advance(float realSeconds) override;

 private:
  struct Voice {
    std::uint32_t source = 0;
    bool paused = false;  // held by a pitch of 0
  };
  OpenAlAudioBackend(void* device, void* context) : device_(device), context_(context) {}
  std::uint32_t BufferFor(const AssetRef<AudioClip>& clip);
  std::uint32_t TakeSource();
  void Release(std::map<VoiceId, Voice>::iterator voice);
  void ApplyPitch(Voice& voice, float pitch);

  void* device_;
  void* context_;
  /// Buffers by clip; the clip is held so that its address stays its own.
  std::map<const AudioClip*, std::pair<AssetRef<AudioClip>, std::uint32_t>> buffers_;
  std::map<VoiceId, Voice> voices_;
  std::vector<std::uint32_t> idleSources_;
  VoiceId nextId_ = 1;
};

}  // namespace Waystrike::Engine
