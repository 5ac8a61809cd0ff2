// The menu components' test world.
#include "tests/presentation/PresentationWorld.hpp"

#include "engine/ui/Text.hpp"
#include "presentation/WSKAudioControl.hpp"
#include "presentation/WSKGlobalMusic.hpp"

namespace Waystrike::Testing {

using namespace Engine;

// Resets the class-wide volumes and supplies builders for the objects the menu tests share. The
// volumes are static and outlive a world, so without the reset one test's muted sound would carry
// over into the next. Objects made here are live at once, so the builders add parts in the order
// in which the components look for them.
PresentationWorld::PresentationWorld() {
  // Each test is a fresh run of the program.
  WSKAudioControl::currentMusicVolume = 1;
  WSKAudioControl::currentSoundVolume = 1;
}

Object& PresentationWorld::Make(const std::string& name, Object* parent) { return world.CreateObject(name, parent); }

// The tag and the source's settings are in place before WSKGlobalMusic is added, because its hooks
// run as it is added.
Object& PresentationWorld::MakeMusic(const std::string& name) {
  Object& music = Make(name);
  music.SetTag("Music");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = tune;
  source.loop = true;
  source.playOnStart = true;
  music.AddComponent<WSKGlobalMusic>();
  return music;
}

AudioSource& PresentationWorld::MakeSoundSource() {
  Object& sound = Make("Sound");
  sound.SetTag("Sound");
  return sound.AddComponent<AudioSource>();
}

Object& PresentationWorld::MakeSwitch(const std::string& name, const std::string& label) {
  // The label comes first: the switch reads it when it is created.
  Object& control = Make(name);
  Make("Text", &control).AddComponent<Text>().text = label;
  control.AddComponent<WSKAudioControl>();
  return control;
}

std::string PresentationWorld::LabelOf(const Object& control) {
  const Object* text = control.FindChild("Text");
  // The placeholder makes a missing label readable in a failed comparison. A child named "Text"
  // must carry a Text component, since that is not checked.
  return text != nullptr ? text->GetComponent<Text>()->text : std::string("(no label)");
}

std::vector<RecordingAudioBackend::LiveVoice> PresentationWorld::VoicesOf(const std::string& source) {
  // Returns copies, so the result is a snapshot that does not follow later frames.
  std::vector<RecordingAudioBackend::LiveVoice> found;
  for (const auto& voice : world.Extension<Audio>().Recording()->Voices()) {
    if (voice.source == source) found.push_back(voice);
  }
  return found;
}

}  // namespace Waystrike::Testing
