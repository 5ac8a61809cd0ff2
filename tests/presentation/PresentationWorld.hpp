// A world for the menu components' scenario tests: objects made live at once or scenes built
// by name, the recorded sounds, and class-wide volumes back at their start values.
#pragma once

#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "tests/services/ServiceWorld.hpp"

namespace Waystrike::Testing {

class PresentationWorld : public ServiceWorld {
 protected:
  PresentationWorld();

  /// A live object: its components' hooks run as they are added.
  Engine::Object& Make(const std::string& name, Engine::Object* parent = nullptr);
  /// An object tagged "Music" whose looping source starts with the scene, kept by WSKGlobalMusic.
  Engine::Object& MakeMusic(const std::string& name);
  /// An object tagged "Sound" with the source that plays interface sounds.
  Engine::AudioSource& MakeSoundSource();
  /// An audio switch whose child "Text" shows `label` when it is created.
  Engine::Object& MakeSwitch(const std::string& name, const std::string& label);
  static std::string LabelOf(const Engine::Object& control);

  const std::vector<Engine::PlayRecord>& Plays() { return world.Extension<Engine::Audio>().Recording()->Plays(); }
  /// The voices playing now that `source` (an object's path) started.
  std::vector<Engine::RecordingAudioBackend::LiveVoice> VoicesOf(const std::string& source);
  int Count(std::string_view event) const { return static_cast<int>(trace.Named(event).size()); }

  Engine::AssetRef<Engine::AudioClip> tune = Engine::AudioClip::Tone("tune", 220, 4);
  Engine::AssetRef<Engine::AudioClip> click = Engine::AudioClip::Tone("click", 880, 0.05f);
};

}  // namespace Waystrike::Testing
