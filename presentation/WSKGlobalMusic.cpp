// The single music object: duplicate removal when created, kept across loads from its start.
#include "presentation/WSKGlobalMusic.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "presentation/WSKAudioControl.hpp"

namespace Waystrike {

using namespace Engine;

void WSKGlobalMusic::Describe(TypeBuilder<WSKGlobalMusic>& type) {
  type.WAYSTRIKE_FIELD(musicTag).WAYSTRIKE_FIELD(instanceTime);
}
WAYSTRIKE_REGISTER(WSKGlobalMusic)

void WSKGlobalMusic::OnCreated() {
  World& world = GetWorld();
  const std::vector<Object*> music = world.FindAllWithTag(musicTag);
  if (music.size() < 2) {
    ApplyStoredVolumes();
    return;
  }
  for (const Object* each : music) {
    const auto* other = each->GetComponent<WSKGlobalMusic>();
    if (other == nullptr || other->instanceTime > 0) continue;
    // Switched off first, so that the newcomer's own source never starts: the music that
    // plays on must not be joined by a restart of itself for a frame.
    GetObject().SetActive(false);
    world.Destroy(GetObject());
    return;
  }
}

// The stored volumes hold from the first scene on, whether or not it has a menu with audio
// switches: the music's on its source, the sound's as the listener volume.
void WSKGlobalMusic::ApplyStoredVolumes() {
  World& world = GetWorld();
  const Settings& settings = world.GetSettings();
  if (settings.HasKey(WSKAudioControl::kMusicSetting)) {
    WSKAudioControl::currentMusicVolume = settings.GetFloat(WSKAudioControl::kMusicSetting, 1);
    if (auto* source = GetObject().GetComponent<AudioSource>()) {
      source->ignoreListenerVolume = true;
      source->volume = WSKAudioControl::currentMusicVolume;
    }
  }
  if (settings.HasKey(WSKAudioControl::kSoundSetting)) {
    WSKAudioControl::currentSoundVolume = settings.GetFloat(WSKAudioControl::kSoundSetting, 1);
    world.Extension<Audio>().SetListenerVolume(WSKAudioControl::currentSoundVolume);
  }
}

void WSKGlobalMusic::Start() { GetWorld().KeepAcrossLoads(GetObject()); }

}  // namespace Waystrike
