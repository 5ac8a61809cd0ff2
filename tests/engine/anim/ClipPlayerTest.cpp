// Clip players: playing by name, advancing with scaled or real time, wrap modes, interface
// tints, setting a clip's time, and bad names, paths and values.
#include "engine/anim/ClipPlayer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/Frames.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Two frames make 0.25 s and eight make one second, so the tests can compare most times and poses
// with plain equality.
constexpr float kFrame = 0.125f;  // exact in binary, so times add up without rounding

// A track is a path from the player's object, a property and its keys, and a key is a time
// followed by its values. An empty path means the object itself, as in "Spin", and a slash steps
// down to a child of a child, as in "Icon/Label".
AssetRef<AnimationClip> MakeClip(std::string name, float length, WrapMode wrap, std::vector<ClipTrack> tracks) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->wrapMode = wrap;
  clip->tracks = std::move(tracks);
  return clip;
}

// A health icon: "HealthLose" fades its "Icon" child out over 1 s, "Spin" turns the object
// once a second, "Pulse" (the default) scales it up and back over 0.5 s.
class ClipPlayerTest : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so the player exists before it is
  // given clips. Icon needs its Image and Label its Text, because the colour and alpha tracks
  // write to those components.
  ClipPlayerTest() {
    world.SetTraceSink(&trace);
    icon.AddComponent<Image>();
    label.AddComponent<Text>();
    player.clips = {
        MakeClip("HealthLose", 1, WrapMode::Once, {{"Icon", TrackProperty::Alpha, {{0, {1}}, {1, {0}}}}}),
        MakeClip("Spin", 1, WrapMode::Loop, {{"", TrackProperty::LocalRotation, {{0, {0, 0, 0}}, {1, {0, 0, 360}}}}}),
        MakeClip("Tint", 1, WrapMode::ClampForever,
                 {{"Icon", TrackProperty::Color, {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0.5f}}}},
                  {"Icon/Label", TrackProperty::Color, {{0, {0, 0, 1, 1}}}}})};
    // The default clip goes in its own field, not in the list, yet it can still be found by name.
    // The unknown-name message lists it after the others.
    player.clip = MakeClip("Pulse", 0.5f, WrapMode::PingPong,
                           {{"", TrackProperty::LocalScale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}}});
  }

  float Alpha() const { return icon.GetComponent<Image>()->color.a; }
  float Turn() const { return object.LocalEulerAngles().z; }
  void Frames(int count) { StepFrames(world, count, kFrame); }

  // The order of these members matters. The world holds a pointer to the trace, so the trace is
  // built first and destroyed last, and each reference below needs the world and its own parent
  // object to exist already.
  TraceRecorder trace;
  World world;
  Object& object = world.CreateObject("Health");
  Object& icon = world.CreateObject("Icon", &object);
  Object& label = world.CreateObject("Label", &icon);
  ClipPlayer& player = object.AddComponent<ClipPlayer>();
};

// Alpha starts at 0.3 so that reading 1 straight after Play proves that Play itself wrote the
// first key. Two frames later the clip is at 0.25 s, and the fade from 1 to 0 gives 0.75.
TEST_F(ClipPlayerTest, PlayShowsTheFirstPoseAtOnceAndAdvancesFromTheNextFrame) {
  icon.GetComponent<Image>()->color.a = 0.3f;
  ASSERT_TRUE(player.Play("HealthLose"));
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(player.IsPlaying("HealthLose"));
  EXPECT_FALSE(player.IsPlaying("Spin"));
  Frames(2);
  EXPECT_EQ(player.Time("HealthLose"), 0.25f);
  EXPECT_EQ(Alpha(), 0.75f);
  auto played = trace.Named("clip played");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Text("object"), "Health");
  EXPECT_EQ(played[0].Text("clip"), "HealthLose");
}

// OnFrame is called by hand after the frame's step, with no new frame begun. The time must stay 0,
// or a clip would lose a frame of its start depending on which component played it.
TEST_F(ClipPlayerTest, ClipPlayedInsideAFrameWaitsForTheNextOne) {
  world.Step(kFrame);  // frame 1 ends with the clip at its start
  ASSERT_TRUE(player.Play("HealthLose"));
  player.OnFrame();  // a later component of the same frame
  EXPECT_EQ(player.Time("HealthLose"), 0);
}

// Seven frames reach 0.875 s, still inside the clip. Nine would reach 1.125 s, but the time is
// held at the clip's length of 1 and the last key stays applied.
TEST_F(ClipPlayerTest, OnceClipStopsOnItsLastPose) {
  player.Play("HealthLose");
  Frames(7);
  EXPECT_TRUE(player.IsPlaying());
  Frames(2);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(Alpha(), 0);
  EXPECT_EQ(player.Time("HealthLose"), 1);
}

TEST_F(ClipPlayerTest, LoopAndClampForeverKeepPlaying) {
  player.Play("Spin");
  Frames(10);  // 1.25 s: a quarter into the second turn
  EXPECT_NEAR(Turn(), 90, 1e-3f);
  EXPECT_TRUE(player.IsPlaying("Spin"));

  player.Play("Tint");
  // This is 1.5 s into a clip of 1 s, so the icon holds its last key. The label's track has a
  // single key at 0, which serves for the whole clip.
  Frames(12);
  EXPECT_TRUE(player.IsPlaying("Tint"));
  EXPECT_EQ(icon.GetComponent<Image>()->color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(label.GetComponent<Text>()->color, (Color{0, 0, 1, 1})) << "colour tracks tint texts too";
}

TEST_F(ClipPlayerTest, PlayingAnotherClipStopsTheFirst) {
  player.Play("Spin");
  Frames(2);
  player.Play("HealthLose");
  EXPECT_FALSE(player.IsPlaying("Spin"));
  // Had "Spin" gone on, four frames in all would have turned the object to 180 degrees. It stays
  // at the 90 reached before the switch.
  Frames(2);
  EXPECT_NEAR(Turn(), 90, 1e-3f) << "the stopped clip's pose stays";
}

// Two frames at half speed add 2 × 0.125 × 0.5 = 0.125 s, and at scale 0 they add nothing. Real
// time ignores that zero scale and adds the full 0.25 s to where the clip stood, giving 0.375.
TEST_F(ClipPlayerTest, AdvancesWithScaledTimeUnlessSetToRealTime) {
  player.Play("HealthLose");
  world.GetTime().SetTimeScale(0.5f);
  Frames(2);
  EXPECT_EQ(player.Time("HealthLose"), 0.125f);
  world.GetTime().SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(player.Time("HealthLose"), 0.125f) << "a paused game freezes the clip";
  player.useRealTime = true;
  Frames(2);
  EXPECT_EQ(player.Time("HealthLose"), 0.375f);
}

TEST_F(ClipPlayerTest, SetTimeAndSampleShowThePoseAtThatTime) {
  // How an interface intro runs on real time: play the default, then drive the time by hand.
  player.Play();
  ASSERT_TRUE(player.SetTime("Pulse", 0.25f));
  player.Sample();
  EXPECT_EQ(object.LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
  // The clip is 0.5 s long, so 0.75 is 0.25 past its end and reads the pose at 0.5 - 0.25 = 0.25
  // s, halfway between scales 1 and 2.
  player.SetTime("Pulse", 0.75f);  // pingpong: on the way back
  player.Sample();
  EXPECT_EQ(object.LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));

  // With the player stopped, SetTime still chooses the clip and Sample still writes its pose, but
  // neither starts it playing.
  player.Stop();
  ASSERT_TRUE(player.SetTime("HealthLose", 0.5f));
  EXPECT_EQ(player.Time("Pulse"), 0) << "setting a clip's time makes it the current clip";
  player.Sample();
  EXPECT_EQ(Alpha(), 0.5f);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, DefaultClipPlaysWhenTheObjectIsSwitchedOn) {
  object.SetActive(false);
  // A scale of 5 matches no key of "Pulse", so finding 1 afterwards shows that switching on
  // applied the clip's first pose.
  object.SetLocalScale({5, 5, 5});
  object.SetActive(true);
  EXPECT_TRUE(player.IsPlaying("Pulse"));
  EXPECT_EQ(object.LocalScale(), (Vector3{1, 1, 1}));
  player.playAutomatically = false;
  player.Stop();
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, UnknownClipNameIsLoggedAndChangesNothing) {
  player.Play("Spin");
  Frames(2);
  LogCapture log;
  EXPECT_FALSE(player.Play("HealthGain"));
  EXPECT_FALSE(player.SetTime("HealthGain", 0.5f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipPlayer on \"Health\": no clip named \"HealthGain\" (it holds: "
                                            "\"HealthLose\", \"Spin\", \"Tint\", \"Pulse\")"));
  // A failed lookup must come before any change to the current clip, so "Spin" keeps both its
  // playing state and its 0.25 s.
  EXPECT_TRUE(player.IsPlaying("Spin"));
  EXPECT_EQ(player.Time("Spin"), 0.25f);
}

TEST_F(ClipPlayerTest, TrackOnAMissingChildIsLoggedAndTheOtherTracksPlay) {
  // The good track sits between two bad ones, so its scale of 3 shows that a failed track is
  // passed over without ending the clip. Play still returns true.
  player.clips.push_back(MakeClip("Broken", 1, WrapMode::Once,
                                  {{"Missing/Child", TrackProperty::LocalPosition, {{0, {1, 2, 3}}}},
                                   {"", TrackProperty::LocalScale, {{0, {3, 3, 3}}}},
                                   {"", TrackProperty::Alpha, {{0, {0}}}}}));
  LogCapture log;
  EXPECT_TRUE(player.Play("Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipPlayer on \"Health\": clip \"Broken\" track 0 animates "
                                            "\"Missing/Child\", which is not below the object"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "track 2 tints \"\", which has no Image or Text"));
  EXPECT_EQ(object.LocalScale(), (Vector3{3, 3, 3}));
}

TEST_F(ClipPlayerTest, NotANumberIsRefused) {
  player.Play("HealthLose");
  Frames(2);
  player.clips.push_back(MakeClip("Bad", 1, WrapMode::Once, {{"", TrackProperty::LocalScale, {{0, {1, NAN, 1}}}}}));
  LogCapture log;
  EXPECT_FALSE(player.SetTime("HealthLose", NAN));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipPlayer on \"Health\": time nan for clip \"HealthLose\" refused"));
  // The keys are checked before the switch of clips. "HealthLose" therefore stays current at 0.25
  // s and no part of the bad scale reaches the object.
  EXPECT_FALSE(player.Play("Bad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ClipPlayer on \"Health\": clip \"Bad\" cannot be played: track 0 key 0: "
                                            "value [1, nan, 1] is not finite"));
  EXPECT_TRUE(player.IsPlaying("HealthLose"));
  EXPECT_EQ(player.Time("HealthLose"), 0.25f);
  EXPECT_EQ(object.LocalScale(), (Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace Waystrike::Testing
