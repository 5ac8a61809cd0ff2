// Audio switches: stored volumes applied when a switch is created, toggles that label, apply
// and store. Without a music object the music steps are skipped; the volume is still kept.
#include "presentation/WSKAudioControl.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKGlobalMusic.hpp"

namespace Waystrike {

using namespace Engine;

namespace {

constexpr std::string_view kMusicOn = "MUSIC: ON";
constexpr std::string_view kMusicOff = "MUSIC: OFF";
constexpr std::string_view kSoundOn = "SOUND: ON";
constexpr std::string_view kSoundOff = "SOUND: OFF";

/// The switch's label: the text on its child "Text".
Text* Label(const Object& object) {
  Object* child = object.FindChild("Text");
  return child != nullptr ? child->GetComponent<Text>() : nullptr;
}

/// Full volume goes off; anything else, 0 or a stored in-between value, goes to full.
float Toggled(float volume) { return volume == 1 ? 0.0f : 1.0f; }

}  // namespace

void WSKAudioControl::Describe(TypeBuilder<WSKAudioControl>& type) {
  type.WAYSTRIKE_OPERATION(ToggleMusic).WAYSTRIKE_OPERATION(ToggleSound);
}
WAYSTRIKE_REGISTER(WSKAudioControl)

AudioSource* WSKAudioControl::MusicSource() const {
  // A scene's own music object that yielded to the one carried over is on its way out.
  for (Object* music : GetWorld().FindAllWithTag(WSKGlobalMusic::kDefaultTag)) {
    if (music->IsDestroyRequested()) continue;
    if (auto* source = music->GetComponent<AudioSource>()) return source;
  }
  return nullptr;
}

void WSKAudioControl::WriteLabel(std::string_view text) const {
  if (Text* label = Label(GetObject())) label->text = std::string(text);
}

void WSKAudioControl::OnCreated() {
  World& world = GetWorld();
  AudioSource* music = MusicSource();
  if (music != nullptr) music->ignoreListenerVolume = true;
  currentMusicVolume = world.GetSettings().GetFloat(kMusicSetting, currentMusicVolume);
  if (music != nullptr) music->volume = currentMusicVolume;
  currentSoundVolume = world.GetSettings().GetFloat(kSoundSetting, currentSoundVolume);
  world.Extension<Audio>().SetListenerVolume(currentSoundVolume);

  const Text* label = Label(GetObject());
  if (label == nullptr) return;
  if (label->text.find("MUSIC") != std::string::npos) {
    WriteLabel(currentMusicVolume > 0 ? kMusicOn : kMusicOff);
  } else if (label->text.find("SOUND") != std::string::npos) {
    WriteLabel(currentSoundVolume > 0 ? kSoundOn : kSoundOff);
  }
}

void WSKAudioControl::ToggleMusic() {
  currentMusicVolume = Toggled(currentMusicVolume);
  WriteLabel(currentMusicVolume > 0 ? kMusicOn : kMusicOff);
  if (AudioSource* music = MusicSource()) music->volume = currentMusicVolume;
  GetWorld().GetSettings().SetFloat(kMusicSetting, currentMusicVolume);
}

void WSKAudioControl::ToggleSound() {
  currentSoundVolume = Toggled(currentSoundVolume);
  WriteLabel(currentSoundVolume > 0 ? kSoundOn : kSoundOff);
  GetWorld().Extension<Audio>().SetListenerVolume(currentSoundVolume);
  GetWorld().GetSettings().SetFloat(kSoundSetting, currentSoundVolume);
}

}  // namespace Waystrike
