/*
 * Keeps one entry per started voice, linking a backend voice id to the source that plays it, and
 * steers the backend from those entries. Play works out the gain, starts the voice and adds the
 * entry. EndFrame then passes on the source's present volume and pitch, advances the backend by
 * real time and forgets the voices that have ended. Stop and IsPlaying find a source's voices by
 * comparing addresses.
 */
#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/NameKeys.hpp"

namespace Waystrike::Engine {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<RecordingAudioBackend>(world.GetTime())) {}

Audio::~Audio() = default;

void Audio::SetListenerVolume(float volume) {
  // std::clamp lets NaN through because both its comparisons are false, and the NaN would then
  // spread into the gains.
  if (std::isnan(volume)) {
    Log::Error("listener volume refused: it is not a number");
    return;
  }
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The ids came from the old backend; to the new one they could mean nothing or a different
  // sound. The new backend must not be null, since the other methods use it unchecked.
  voices_.clear();
  backend_ = std::move(backend);
}

RecordingAudioBackend* Audio::Recording() const { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

void Audio::EndFrame() {
  for (Voice& voice : voices_) {
    AudioSource* source = voice.source.Get();
    if (source != nullptr && source->IsActiveAndEnabled()) {
      backend_->Update(voice.id, EffectiveVolume(*source, voice.scale), source->pitch);
    } else {
      backend_->Stop(voice.id);
    }
  }
  // Runs after the updates, so this step already uses each source's new pitch. The sweep below
  // comes last to catch both voices stopped above and voices that ended in this step.
  backend_->Advance(world_.GetTime().UnscaledDeltaTime());
  std::erase_if(voices_, [this](const Voice& voice) { return !backend_->IsPlaying(voice.id); });
}

void Audio::Play(AudioSource& source, const AssetRef<AudioClip>& clip, float scale, bool main) {
  // A source has at most one main voice: the earlier one is stopped first, while its one-shots
  // play on.
  if (main) {
    std::erase_if(voices_, [&](const Voice& voice) {
      if (!voice.main || voice.source.Get() != &source) return false;
      backend_->Stop(voice.id);
      return true;
    });
  }
  VoiceStart start{clip, source.GetObject().Path(), EffectiveVolume(source, scale), source.pitch, main && source.loop};
  if (world_.Tracing()) {
    world_.Trace("sound played", {{"clip", clip->name},
                                  {"source", KeyedPath(source.GetObject())},
                                  {"volume", double{start.volume}},
                                  {"pitch", double{start.pitch}}});
  }
  voices_.push_back({backend_->Start(start), Ref<AudioSource>(&source), scale, main});
}

void Audio::Stop(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& voice) {
    if (voice.source.Get() != &source) return false;
    backend_->Stop(voice.id);
    return true;
  });
}

bool Audio::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
    return voice.source.Get() == &source && backend_->IsPlaying(voice.id);
  });
}

float Audio::EffectiveVolume(const AudioSource& source, float scale) const {
  const float listener = source.ignoreListenerVolume ? 1.0f : listenerVolume_;
  // Volume 0.8, scale 0.5 and listener 0.5 give 0.2. The scale has no upper limit, so a one-shot
  // at scale 2 can reach a gain of 2.
  return std::clamp(source.volume, 0.0f, 1.0f) * std::max(scale, 0.0f) * listener;
}

}  // namespace Waystrike::Engine
