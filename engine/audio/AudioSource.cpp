/*
 * Gives an object its sound controls and leaves the voices themselves to the world's Audio. Play,
 * PlayOneShot and the automatic play in Start all pass through CanPlay, then hand over the clip
 * with a scale and a flag that tells the main clip from a one-shot. Stop and IsPlaying cover both
 * kinds.
 */
#include "engine/audio/AudioSource.hpp"

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::Engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.WAYSTRIKE_FIELD(volume)
      .WAYSTRIKE_FIELD(pitch)
      .WAYSTRIKE_FIELD(ignoreListenerVolume)
      .WAYSTRIKE_FIELD(clip)
      .WAYSTRIKE_FIELD(loop)
      .WAYSTRIKE_FIELD(playOnStart)
      .WAYSTRIKE_OPERATION(Play)
      .WAYSTRIKE_OPERATION(Stop)
      .Rule([](const AudioSource& source, RuleReport& report) {
        // Written as a negated range so that NaN, which fails every comparison, is reported too.
        if (!(source.volume >= 0 && source.volume <= 1)) {
          report.Add("volume", fmt::format("{} is outside 0..1", source.volume));
        }
        if (!std::isfinite(source.pitch)) report.Add("pitch", "must be a finite number");
        if (source.playOnStart && !source.clip) report.Add("clip", "playOnStart is set but there is no clip");
      });
}

void AudioSource::Play() {
  if (CanPlay(clip, "Play")) GetWorld().Extension<Audio>().Play(*this, clip, 1, true);
}

void AudioSource::Stop() {
  // Without an Audio in the world there is no voice to stop, so the call does nothing.
  if (Audio* audio = GetWorld().FindExtension<Audio>()) audio->Stop(*this);
}

bool AudioSource::IsPlaying() const {
  const Audio* audio = GetWorld().FindExtension<Audio>();
  return audio != nullptr && audio->IsPlaying(*this);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& sound, float volumeScale) {
  // The false flag keeps this from replacing the main voice, and it also means that `loop` is not
  // applied.
  if (CanPlay(sound, "PlayOneShot")) GetWorld().Extension<Audio>().Play(*this, sound, volumeScale, false);
}

void AudioSource::Start() {
  if (playOnStart) Play();
}

bool AudioSource::CanPlay(const AssetRef<AudioClip>& sound, std::string_view call) const {
  if (!sound) {
    Log::Error("AudioSource on '{}': {} without a clip; nothing plays", GetObject().Path(), call);
    return false;
  }
  // Audio::EndFrame stops the voices of switched-off sources, so a sound started now would be cut
  // off at the end of the frame.
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '{}' is switched off; '{}' does not play", GetObject().Path(), sound->name);
    return false;
  }
  return true;
}

WAYSTRIKE_REGISTER(AudioSource)

}  // namespace Waystrike::Engine
