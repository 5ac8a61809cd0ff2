// A menu's music switch or sound switch. Two volumes shared by every switch for the whole run
// are stored between runs: the music volume on the music object's source (which ignores the
// listener volume) and the sound volume as the listener volume.
#pragma once

#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class AudioSource;
}

namespace Waystrike {

class WSKAudioControl : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAudioControl, Engine::Component);

  static constexpr std::string_view kMusicSetting = "MusicVolume";
  static constexpr std::string_view kSoundSetting = "SoundVolume";

  // Class-wide: every switch in every scene shows and changes the same two volumes.
  static inline float currentSoundVolume = 1;
  static inline float currentMusicVolume = 1;

  /// Reads the stored volumes, applies them and writes the label.
  void OnCreated() override;
  /// 1 → 0, anything else → 1; labels, applies and stores.
  void ToggleMusic();
  void ToggleSound();

 private:
  /// The audio source of the object tagged "Music"; null when there is none.
  Engine::AudioSource* MusicSource() const;
  void WriteLabel(std::string_view text) const;
};

}  // namespace Waystrike
