// Sources play through the world's audio: effective volume, pitch, overlapping one-shots, the
// main clip, voices that follow their source, and sounds without a clip.
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Engine {
namespace {

constexpr float kFrame = 0.1f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests provoke errors on purpose. The switch is static and outlives the fixture, so
    // TearDown turns it back on for the tests that follow.
    Log::SetStandardErrorEnabled(false);
    world.SetTraceSink(&trace);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  AudioSource& MakeSource(std::string name, Object* parent = nullptr) {
    return world.CreateObject(std::move(name), parent).AddComponent<AudioSource>();
  }
  Audio& audio() { return world.Extension<Audio>(); }
  // The history of started sounds, which keeps those that have ended or been replaced. Voices
  // below holds just what is sounding now, so the two counts can differ.
  const std::vector<PlayRecord>& Plays() { return audio().Recording()->Plays(); }
  const std::vector<RecordingAudioBackend::LiveVoice>& Voices() { return audio().Recording()->Voices(); }
  void Run(float seconds) {
    // 0.1f is not exact in binary, so the sum can land slightly below its target. The margin of
    // 1e-4 keeps that from adding a frame: Run(0.3f) steps at t = 0, 0.1 and 0.2 and then stops.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }

  World world;
  Testing::TraceRecorder trace;
  LogCapture log;
  AssetRef<AudioClip> shot = AudioClip::Tone("shot", 440, 0.5f);
};

TEST_F(AudioSourceTest, OneShotIsRecordedWithEffectiveVolumeAndPitch) {
  struct Case {
    float volume;
    float scale;
    bool ignoreListener;
    float listener;
    float expected;
  };
  // The expected volume is volume × scale × listener, with the listener left out when it is
  // ignored: 0.5 × 1 × 0.5 = 0.25, but 0.8 stays 0.8 under a listener at 0.25. A result of 0 must
  // still be recorded as a play.
  const Case cases[] = {
      {1, 1, false, 1, 1},           {0.5f, 1, false, 0.5f, 0.25f}, {0.5f, 0.5f, false, 1, 0.25f},
      {0.8f, 1, true, 0.25f, 0.8f},  {1, 1, false, 0, 0},           {1, 1, true, 0, 1},
      {1, 2, false, 1, 2},  // a one-shot may be louder than its source
  };
  // A parent is needed to show that a play names its source by the full path and not just by the
  // object's own name.
  Object& parent = world.CreateObject("Menu");
  AudioSource& source = MakeSource("Sound", &parent);
  source.pitch = 0.45f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " scale " << c.scale << " ignore "
                                    << c.ignoreListener << " listener " << c.listener);
    source.volume = c.volume;
    source.ignoreListenerVolume = c.ignoreListener;
    audio().SetListenerVolume(c.listener);
    // Empties the history, so that entry 0 below belongs to this row.
    audio().Recording()->ClearPlays();
    source.PlayOneShot(shot, c.scale);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "shot");
    EXPECT_EQ(Plays()[0].source, "Menu/Sound");
    EXPECT_FLOAT_EQ(Plays()[0].volume, c.expected);
    EXPECT_FLOAT_EQ(Plays()[0].pitch, 0.45f);
    EXPECT_FALSE(Plays()[0].loop);
  }
}

TEST_F(AudioSourceTest, PlaysAreTracedWithClipSourceVolumeAndPitch) {
  AudioSource& source = MakeSource("Sound");
  source.volume = 0.5f;
  // Moves off frame 0 and time 0, so the recorded frame and time cannot pass by being left at
  // zero.
  world.Step(kFrame);
  source.PlayOneShot(shot);
  const auto played = trace.Named("sound played");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Text("clip"), "shot");
  EXPECT_EQ(played[0].Text("source"), "Sound");
  // The trace holds these as doubles, and std::get throws if the field has another type. 0.5 and 1
  // are exact as floats too, so widening them changes nothing.
  EXPECT_DOUBLE_EQ(std::get<double>(played[0].Field("volume")), 0.5);
  EXPECT_DOUBLE_EQ(std::get<double>(played[0].Field("pitch")), 1.0);
  EXPECT_EQ(Plays()[0].frame, 1u);
  EXPECT_NEAR(Plays()[0].time, kFrame, 1e-6);
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndRefusesNotANumber) {
  audio().SetListenerVolume(1.5f);
  EXPECT_FLOAT_EQ(audio().ListenerVolume(), 1);
  audio().SetListenerVolume(-1);
  EXPECT_FLOAT_EQ(audio().ListenerVolume(), 0);
  audio().SetListenerVolume(0.3f);
  // NaN compares false with both bounds, so a plain clamp could let it through. The 0.3 set just
  // before shows that the old value is kept.
  audio().SetListenerVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(audio().ListenerVolume(), 0.3f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "listener volume"));
}

TEST_F(AudioSourceTest, SoundWithoutClipIsLoggedWithItsObjectAndPlaysNothing) {
  Object& parent = world.CreateObject("Canvas");
  AudioSource& source = MakeSource("Button", &parent);
  // Both ways of playing are tried without a clip, and the exact count of two errors below shows
  // that each reports once.
  source.PlayOneShot(nullptr);
  source.Play();
  EXPECT_TRUE(Plays().empty());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(trace.Named("sound played").empty());
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Canvas/Button': PlayOneShot without a clip"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Canvas/Button': Play without a clip"));
}

TEST_F(AudioSourceTest, SwitchedOffSourcePlaysNothing) {
  AudioSource& source = MakeSource("Sound");
  // Playing on a switched-off source is reported as a warning, whereas a missing clip is an error.
  source.GetObject().SetActive(false);
  source.PlayOneShot(shot);
  EXPECT_TRUE(Plays().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Sound' is switched off"));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheClipAtTheirPitch) {
  AudioSource& source = MakeSource("Sound");
  // The first shot sounds from 0 to 0.5 s and the second from 0.3 to 0.8 s. The checks at 0.3, 0.6
  // and 0.9 s therefore find two voices, one and none.
  source.PlayOneShot(shot);
  Run(0.3f);
  source.PlayOneShot(shot);
  EXPECT_EQ(Voices().size(), 2u) << "a one-shot does not cut the one before";
  Run(0.3f);
  EXPECT_EQ(Voices().size(), 1u) << "the first shot ended after its 0.5 s";
  EXPECT_TRUE(source.IsPlaying());
  Run(0.3f);
  EXPECT_FALSE(source.IsPlaying());

  // The 0.5 s clip at pitch 0.5 takes 0.5 / 0.5 = 1 s, so it still sounds after 0.8 s and is over
  // after 1.1 s.
  source.pitch = 0.5f;  // half speed: the clip lasts 1 s
  source.PlayOneShot(shot);
  Run(0.8f);
  EXPECT_TRUE(source.IsPlaying());
  Run(0.3f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipAndStopEndsEverything) {
  AudioSource& source = MakeSource("Music");
  source.clip = AudioClip::Tone("theme", 220, 2);
  source.Play();
  // Play has one main voice to restart, while one-shots get voices of their own. Three plays are
  // recorded but two voices remain, and Stop must end both kinds.
  source.Play();
  source.PlayOneShot(shot);
  EXPECT_EQ(Voices().size(), 2u) << "the second Play replaced the first, the one-shot joined";
  EXPECT_EQ(Plays().size(), 3u);
  source.Stop();
  EXPECT_TRUE(Voices().empty());
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnStartLoopsAndPlayingVoicesFollowTheirSource) {
  AudioSource& music = MakeSource("Music");
  music.clip = AudioClip::Tone("theme", 220, 0.5f);
  music.loop = true;
  music.playOnStart = true;
  music.ignoreListenerVolume = true;
  AudioSource& sound = MakeSource("Sound");
  sound.clip = AudioClip::Tone("hum", 110, 0.5f);
  sound.loop = true;
  sound.playOnStart = true;
  // playOnStart takes effect in this first step, so the fields have to be set before it. Music was
  // created first and has index 0 in both lists, with the sound at index 1.
  world.Step(kFrame);
  ASSERT_EQ(Plays().size(), 2u);
  EXPECT_TRUE(Plays()[0].loop);

  // These changes come after the voices started, and reach them as the world steps. The two
  // seconds that follow are four times the clip's length, so a voice that did not loop would be
  // gone.
  audio().SetListenerVolume(0);
  music.volume = 0.5f;
  music.pitch = 0.8f;
  Run(2);
  ASSERT_EQ(Voices().size(), 2u) << "looping voices outlast their clip";
  EXPECT_FLOAT_EQ(Voices()[0].volume, 0.5f) << "music ignores the listener volume";
  EXPECT_FLOAT_EQ(Voices()[0].pitch, 0.8f);
  EXPECT_FLOAT_EQ(Voices()[1].volume, 0) << "the sound follows the listener volume";
  EXPECT_EQ(Plays().size(), 2u) << "following the source is not a new play";
}

TEST_F(AudioSourceTest, VoicesOfSwitchedOffOrDestroyedSourcesStop) {
  AudioSource& music = MakeSource("Music");
  music.clip = AudioClip::Tone("theme", 220, 0.5f);
  music.loop = true;
  music.Play();
  AudioSource& sound = MakeSource("Sound");
  sound.clip = music.clip;
  sound.loop = true;
  sound.Play();
  world.Step(kFrame);
  music.GetObject().SetActive(false);
  // `sound` must not be used after this, as its object is being destroyed. The step below comes
  // before the voices are checked.
  world.Destroy(sound.GetObject());
  world.Step(kFrame);
  EXPECT_TRUE(Voices().empty());
  music.GetObject().SetActive(true);
  EXPECT_FALSE(music.IsPlaying()) << "switching back on does not resume";
}

TEST_F(AudioSourceTest, CheckerFlagsVolumeOutsideRangeAndPlayOnStartWithoutClip) {
  AudioSource& source = MakeSource("Sound");
  source.volume = 1.5f;
  source.playOnStart = true;
  RuleReport report;
  // Runs the type's rules directly, without a world step. A volume of 1.5 is reported even though
  // a one-shot's scale may raise the result above 1, and the problems are expected in the order
  // volume, clip.
  for (const auto& rule : source.Type().rules) rule(source, report);
  ASSERT_EQ(report.Problems().size(), 2u);
  EXPECT_EQ(report.Problems()[0].field, "volume");
  EXPECT_EQ(report.Problems()[1].field, "clip");
}

}  // namespace
}  // namespace Waystrike::Engine
