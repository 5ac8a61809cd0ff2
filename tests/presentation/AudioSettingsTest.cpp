// Music and sound switches: stored volumes, labels, toggles, the music source that ignores the
// listener volume, and one music object kept across scene loads.
#include <gtest/gtest.h>

#include <optional>

#include "engine/settings/Settings.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKAudioControl.hpp"
#include "presentation/WSKGlobalMusic.hpp"
#include "tests/presentation/PresentationWorld.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Checks that the music and sound switches, the stored settings and the audible volumes agree.
// Music volume sits on the source of the object tagged Music, while sound volume is the listener
// volume, which that source ignores. A test stores settings first, then makes the music object and
// the switches, because stored values are applied as these come to life. Toggling then changes the
// label, the applied volume and the stored value together. The later tests load whole scenes to
// show that the first music object lives on and later ones give way.
class AudioSettingsTest : public PresentationWorld {
 protected:
  // Needs an object tagged Music in the world; tests that start without one make it before calling
  // this.
  float MusicVolume() { return world.FindWithTag("Music")->GetComponent<AudioSource>()->volume; }
  float ListenerVolume() { return world.Extension<Audio>().ListenerVolume(); }
  static WSKAudioControl& Control(Object& control) { return *control.GetComponent<WSKAudioControl>(); }
};

TEST_F(AudioSettingsTest, FirstRunShowsOnAndPlaysAtFullVolume) {
  MakeMusic("Music");
  Object& music = MakeSwitch("MusicSwitch", "MUSIC");
  Object& sound = MakeSwitch("SoundSwitch", "SOUND");
  // Labels and volumes are there as soon as the objects are made, but the list of playing voices
  // is read only after a frame has run.
  Frames(1);
  EXPECT_EQ(LabelOf(music), "MUSIC: ON");
  EXPECT_EQ(LabelOf(sound), "SOUND: ON");
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  EXPECT_FLOAT_EQ(ListenerVolume(), 1);
  EXPECT_TRUE(world.FindWithTag("Music")->GetComponent<AudioSource>()->ignoreListenerVolume);
  ASSERT_EQ(VoicesOf("Music").size(), 1u);
  EXPECT_FLOAT_EQ(VoicesOf("Music")[0].volume, 1);
  EXPECT_FALSE(world.GetSettings().HasKey("MusicVolume")) << "reading a setting never writes it";
}

// A level started directly, without a menu: its music object applies what was stored.
TEST_F(AudioSettingsTest, StoredVolumesHoldInASceneWithoutSwitches) {
  // Zero differs from the default of 1, so the checks below can only pass if the stored values
  // were read.
  world.GetSettings().SetFloat("MusicVolume", 0);
  world.GetSettings().SetFloat("SoundVolume", 0);
  MakeMusic("Music");
  Frames(1);
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  EXPECT_FLOAT_EQ(ListenerVolume(), 0);
  EXPECT_TRUE(world.FindWithTag("Music")->GetComponent<AudioSource>()->ignoreListenerVolume);
}

// One starting state and the outcome of two toggles in a row. Each volume is expected both where
// it is applied and in the settings.
struct StoredCase {
  const char* name;
  bool music;                   // the music switch, else the sound switch
  std::optional<float> stored;  // the stored setting before the switch is made
  const char* shown;            // the label once made
  float firstVolume;
  const char* firstLabel;
  float secondVolume;
  const char* secondLabel;
};

class StoredVolumeTest : public AudioSettingsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredVolumeTest, SwitchShowsTheStoredVolumeAndTogglesBetweenFullAndOff) {
  const StoredCase& c = GetParam();
  const std::string key = c.music ? "MusicVolume" : "SoundVolume";
  // With nothing stored the key stays absent, which is a different case from a stored 1 even
  // though both play at full volume.
  if (c.stored) world.GetSettings().SetFloat(key, *c.stored);
  MakeMusic("Music");
  // The label is authored as ON in each case, so the stored-off cases prove that it is rewritten
  // when the switch is made.
  Object& control = MakeSwitch("Switch", c.music ? "MUSIC: ON" : "SOUND: ON");
  auto applied = [&] { return c.music ? MusicVolume() : ListenerVolume(); };
  EXPECT_EQ(LabelOf(control), c.shown);
  EXPECT_FLOAT_EQ(applied(), c.stored.value_or(1));

  auto toggle = [&] { c.music ? Control(control).ToggleMusic() : Control(control).ToggleSound(); };
  toggle();
  EXPECT_EQ(LabelOf(control), c.firstLabel);
  EXPECT_FLOAT_EQ(applied(), c.firstVolume);
  // The fallback of -1 is no volume a toggle produces, so a key that was never written fails here
  // instead of passing as 0.
  EXPECT_FLOAT_EQ(world.GetSettings().GetFloat(key, -1), c.firstVolume);
  toggle();
  EXPECT_EQ(LabelOf(control), c.secondLabel);
  EXPECT_FLOAT_EQ(applied(), c.secondVolume);
  EXPECT_FLOAT_EQ(world.GetSettings().GetFloat(key, -1), c.secondVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, StoredVolumeTest,
    ::testing::Values(StoredCase{"MusicNothingStored", true, std::nullopt, "MUSIC: ON", 0, "MUSIC: OFF", 1, "MUSIC: ON"},
                      StoredCase{"MusicStoredOff", true, 0.0f, "MUSIC: OFF", 1, "MUSIC: ON", 0, "MUSIC: OFF"},
                      StoredCase{"MusicStoredHalf", true, 0.5f, "MUSIC: ON", 1, "MUSIC: ON", 0, "MUSIC: OFF"},
                      StoredCase{"SoundNothingStored", false, std::nullopt, "SOUND: ON", 0, "SOUND: OFF", 1, "SOUND: ON"},
                      StoredCase{"SoundStoredOff", false, 0.0f, "SOUND: OFF", 1, "SOUND: ON", 0, "SOUND: OFF"},
                      StoredCase{"SoundStoredHalf", false, 0.5f, "SOUND: ON", 1, "SOUND: ON", 0, "SOUND: OFF"}),
    CaseName());

struct LabelCase {
  const char* name;
  const char* authored;
  const char* shown;
};

class LabelTest : public AudioSettingsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelTest, TheAuthoredLabelTellsWhichVolumeItShows) {
  // Music is off and sound is half on, so OFF or ON in the label reveals which of the two settings
  // was read.
  world.GetSettings().SetFloat("MusicVolume", 0);
  world.GetSettings().SetFloat("SoundVolume", 0.5f);
  MakeMusic("Music");
  EXPECT_EQ(LabelOf(MakeSwitch("Switch", GetParam().authored)), GetParam().shown);
}

// A text with both words shows OFF, so MUSIC is what decides. An authored "SOUND: OFF" turns to ON
// because the stored 0.5 is above zero.
INSTANTIATE_TEST_SUITE_P(Labels, LabelTest,
                         ::testing::Values(LabelCase{"Music", "MUSIC", "MUSIC: OFF"},
                                           LabelCase{"Sound", "SOUND: OFF", "SOUND: ON"},
                                           LabelCase{"BothCountAsMusic", "SOUND & MUSIC", "MUSIC: OFF"},
                                           LabelCase{"CaseMatters", "music", "music"},
                                           LabelCase{"NeitherIsLeftAlone", "Volume", "Volume"}),
                         CaseName());

TEST_F(AudioSettingsTest, TogglesWriteTheirOwnLabelWhateverTheAuthoredText) {
  MakeMusic("Music");
  Object& control = MakeSwitch("Switch", "SOUND");
  // Nothing is stored, so music counts as full and the first toggle takes it to 0.
  Control(control).ToggleMusic();
  EXPECT_EQ(LabelOf(control), "MUSIC: OFF");
}

TEST_F(AudioSettingsTest, TurningSoundOffLeavesTheMusicAudible) {
  MakeMusic("Music");
  AudioSource& effects = MakeSoundSource();
  Object& control = MakeSwitch("SoundSwitch", "SOUND");
  // Lets the music start before the sound goes off, so its voice is already playing when the
  // listener volume drops.
  Frames(1);
  Control(control).ToggleSound();
  // Played after the toggle: the effect still gets a voice, only at volume 0.
  effects.PlayOneShot(click);
  Frames(1);
  EXPECT_FLOAT_EQ(ListenerVolume(), 0);
  ASSERT_EQ(VoicesOf("Music").size(), 1u);
  EXPECT_FLOAT_EQ(VoicesOf("Music")[0].volume, 1) << "the music source ignores the listener volume";
  ASSERT_EQ(VoicesOf("Sound").size(), 1u);
  EXPECT_FLOAT_EQ(VoicesOf("Sound")[0].volume, 0);
}

TEST_F(AudioSettingsTest, WithoutAMusicObjectTheSwitchStillLabelsAndStores) {
  Object& control = MakeSwitch("MusicSwitch", "MUSIC");
  Control(control).ToggleMusic();
  EXPECT_EQ(LabelOf(control), "MUSIC: OFF");
  EXPECT_FLOAT_EQ(world.GetSettings().GetFloat("MusicVolume", -1), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // Music that arrives later gets the kept volume from the next switch.
  MakeMusic("Music");
  MakeSwitch("MusicSwitch2", "MUSIC");
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
}

TEST_F(AudioSettingsTest, ASwitchWithoutALabelStillToggles) {
  MakeMusic("Music");
  Object& control = Make("Bare");
  // The object has no text below it, so the toggle has to work without a label to write.
  control.AddComponent<WSKAudioControl>().ToggleSound();
  EXPECT_FLOAT_EQ(ListenerVolume(), 0);
  EXPECT_FLOAT_EQ(world.GetSettings().GetFloat("SoundVolume", -1), 0);
}

class SceneMusicTest : public AudioSettingsTest {
 protected:
  // The two scenes make their objects in opposite order: in Level the switch exists before that
  // scene's own music, so it must cope with the music object carried over from Menu.
  void SetUp() override {
    world.RegisterScene("Menu", [this](World&) {
      MakeMusic("MenuMusic");
      MakeSwitch("MusicSwitch", "MUSIC");
    });
    world.RegisterScene("Level", [this](World&) {
      MakeSwitch("MusicSwitch", "MUSIC");
      MakeMusic("LevelMusic");
    });
  }
  /// Loads `scene` the way a menu button does: at the end of a frame.
  void Load(const std::string& scene) {
    // Only asks for the load; the frame that follows carries it out at its end, so the new scene
    // is there when Load returns.
    world.LoadScene(scene);
    Frames(1);
  }
};

TEST_F(SceneMusicTest, ASceneWithItsOwnMusicKeepsTheFirstPlayingAndRemovesTheNewOne) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  Frames(30);
  // Taken after thirty frames. Only three more run before it is compared, so music that had
  // started over would still be behind this position.
  const float position = VoicesOf("MenuMusic").at(0).position;
  Load("Level");
  Frames(2);
  const std::vector<Object*> music = world.FindAllWithTag("Music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->Name(), "MenuMusic");
  ASSERT_EQ(VoicesOf("MenuMusic").size(), 1u);
  EXPECT_GT(VoicesOf("MenuMusic")[0].position, position) << "played on, not restarted";
  EXPECT_EQ(Plays().size(), 1u) << "the new music object never started";
  // Going back builds a second MenuMusic, which has to yield to the first one just as LevelMusic
  // did.
  Load("Menu");
  Frames(2);
  EXPECT_EQ(world.FindAllWithTag("Music").size(), 1u) << "the menu's own music yields as well";
  EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SceneMusicTest, MusicSwitchedOffStaysOffInTheNextScene) {
  ASSERT_TRUE(world.LoadSceneNow("Menu"));
  Frames(1);
  // Toggled through the Menu's switch; the Level has a switch of its own, which can know of this
  // only from the setting and the kept music.
  world.FindByPath("MusicSwitch")->GetComponent<WSKAudioControl>()->ToggleMusic();
  Load("Level");
  EXPECT_EQ(LabelOf(*world.FindByPath("MusicSwitch")), "MUSIC: OFF");
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  Frames(1);
  ASSERT_EQ(VoicesOf("MenuMusic").size(), 1u);
  EXPECT_FLOAT_EQ(VoicesOf("MenuMusic")[0].volume, 0);
}

}  // namespace
}  // namespace Waystrike::Testing
