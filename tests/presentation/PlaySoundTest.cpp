// Button and start sounds: which source plays them, a pitch drawn from the range and scaled by
// the time scale, and the click listener.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.hpp"
#include "presentation/WSKPlaySound.hpp"
#include "tests/presentation/PresentationWorld.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

// Calls the sound component directly, through its start and through button clicks, and checks what
// the recording audio backend noted. One table covers the pitch at several time scales and another
// covers which object's source is used. The remaining tests cover the start sound with the click
// listener, and playing a clip passed in by the caller. Sources are set up before the component is
// asked to play, and the record of plays then gives the clip, the source and the loop flag.
class PlaySoundTest : public PresentationWorld {};

struct PitchCase {
  const char* name;
  float timeScale;
  // Bounds after scaling: at half speed the range 0.9 to 1.1 becomes 0.45 to 0.55.
  float low;
  float high;
};

class PitchTest : public PlaySoundTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTest, PitchIsDrawnFromTheRangeTimesTheTimeScale) {
  const PitchCase& c = GetParam();
  AudioSource& source = MakeSoundSource();
  Object& player = Make("Player");
  auto& sound = player.AddComponent<WSKPlaySound>();
  sound.sound = click;
  world.GetTime().SetTimeScale(c.timeScale);
  // Both start values lie far outside the possible pitches, so the first draw replaces them.
  float lowest = 100;
  float highest = -100;
  for (int i = 0; i < 400; ++i) {
    sound.PlayCurrentSound();
    lowest = std::min(lowest, source.pitch);
    highest = std::max(highest, source.pitch);
  }
  EXPECT_GE(lowest, c.low);
  EXPECT_LE(highest, c.high);
  // With evenly spread draws, 400 of them practically cannot all miss the outer tenth of the
  // range, which is 0.02 at normal speed. The small extra term leaves room for rounding when the
  // range has no width, as in the paused row.
  EXPECT_NEAR(lowest, c.low, (c.high - c.low) / 10 + 1e-6f) << "the whole range is used";
  EXPECT_NEAR(highest, c.high, (c.high - c.low) / 10 + 1e-6f);
  // The paused row counts here too: its sounds are still played, at pitch 0, and not skipped.
  EXPECT_EQ(Plays().size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PitchTest,
                         ::testing::Values(PitchCase{"NormalSpeed", 1, 0.9f, 1.1f},
                                           PitchCase{"SlowMotion", 0.5f, 0.45f, 0.55f},
                                           PitchCase{"PausedIsSilent", 0, 0, 0}),
                         CaseName());

struct SourceCase {
  const char* name;
  bool taggedSource;
  bool ownSource;
  const char* tag;
  bool clip;
  const char* playedOn;  // "" when nothing plays
};

class SourceTest : public PlaySoundTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceTest, TheSoundPlaysOnTheTaggedSourceOrElseOnItsOwn) {
  const SourceCase& c = GetParam();
  if (c.taggedSource) MakeSoundSource();
  Object& button = Make("Button");
  if (c.ownSource) button.AddComponent<AudioSource>();
  auto& sound = button.AddComponent<WSKPlaySound>();
  sound.soundSourceTag = c.tag;
  if (c.clip) sound.sound = click;
  sound.PlayCurrentSound();
  if (std::string(c.playedOn).empty()) {
    EXPECT_TRUE(Plays().empty());
  } else {
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].source, c.playedOn);
    EXPECT_FALSE(Plays()[0].loop);
  }
  // Having no source or no clip is an accepted setup, so the rows that play nothing must not log
  // an error either.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The object's own source is used when the tag is empty. In the row with a missing tagged object
// the button does have a source, yet nothing plays, so a tag that finds nothing does not fall back
// to it.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceTest,
    ::testing::Values(SourceCase{"Tagged", true, true, "Sound", true, "Sound"},
                      SourceCase{"EmptyTagUsesItsOwn", true, true, "", true, "Button"},
                      SourceCase{"MissingTaggedObjectPlaysNothing", false, true, "Sound", true, ""},
                      SourceCase{"NoSourceAtAll", true, false, "", true, ""},
                      SourceCase{"NoClip", true, true, "Sound", false, ""}),
    CaseName());

TEST_F(PlaySoundTest, PlaysOnStartAndOnEveryClickOfItsButton) {
  MakeSoundSource();
  Object& object = Make("Button");
  auto& button = object.AddComponent<Button>();
  auto& sound = object.AddComponent<WSKPlaySound>();
  sound.sound = click;
  sound.playOnClick = true;
  Frames(1);
  EXPECT_EQ(Plays().size(), 1u) << "the start sound";
  button.Click();
  button.Click();
  // One start sound and two clicks make three plays.
  EXPECT_EQ(Plays().size(), 3u);
  // Still one listener after two clicks, so clicking does not register the component again; a
  // second listener would double the sounds.
  EXPECT_EQ(button.RunTimeClickCount(), 1u);
}

TEST_F(PlaySoundTest, PlaySoundPlaysTheGivenClipTheSameWay) {
  MakeSoundSource();
  auto& sound = Make("Player").AddComponent<WSKPlaySound>();
  // The component's own clip differs from the one passed in, so the recorded name shows which of
  // the two was used.
  sound.sound = click;
  sound.PlaySound(tune);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(Plays()[0].clip, "tune");
  EXPECT_EQ(Plays()[0].source, "Sound");
}

}  // namespace
}  // namespace Waystrike::Testing
