// Animation clips: sampling between keys, wrap modes, and the checks that refuse broken clips.
#include "engine/anim/AnimationClip.hpp"
#include "engine/files/ContentFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Checks clips built in memory: reading a track at a given time, folding playback time into the
// clip's length, and preparing a clip before use. Slide supplies a small known clip, which the
// sampling and wrapping suites read directly and the preparation tests alter first, each on a
// fresh copy. The expected numbers lean on its three keys and two-second length, so a change to
// Slide shifts the cases below.
Keyframe Key(float time, std::vector<float> value) { return {time, std::move(value)}; }

// Moves right over the first second, then up over the second.
AnimationClip Slide(WrapMode wrap = WrapMode::Once) {
  AnimationClip clip;
  clip.name = "Slide";
  clip.length = 2;
  clip.wrapMode = wrap;
  // The empty first field shows up as "" in the refusal texts below, which also count on this
  // track staying at index 0.
  clip.tracks.push_back(
      {"", TrackProperty::LocalPosition, {Key(0, {0, 0, 0}), Key(1, {10, 0, 0}), Key(2, {10, 20, 0})}});
  return clip;
}

struct SampleCase {
  const char* name;
  float time;
  Vector4 value;
};

class ClipTrackSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipTrackSample, InterpolatesBetweenKeysAndHoldsTheEnds) {
  // The comparison is exact and includes w: a position fills x, y and z and leaves w at 0.
  EXPECT_EQ(Slide().tracks[0].Sample(GetParam().time), GetParam().value);
}

// At 0.5 the track is halfway from (0, 0, 0) to (10, 0, 0), so x = 5; at 1.5 x stays 10 and y is
// halfway to 20. Times outside 0..2 take the nearest key's value and are not extrapolated.
INSTANTIATE_TEST_SUITE_P(Times, ClipTrackSample,
                         ::testing::Values(SampleCase{"first_key", 0, {0, 0, 0, 0}},
                                           SampleCase{"half_way_to_the_second_key", 0.5f, {5, 0, 0, 0}},
                                           SampleCase{"second_key", 1, {10, 0, 0, 0}},
                                           SampleCase{"half_way_to_the_last_key", 1.5f, {10, 10, 0, 0}},
                                           SampleCase{"last_key", 2, {10, 20, 0, 0}},
                                           SampleCase{"before_the_start_holds_the_first", -1, {0, 0, 0, 0}},
                                           SampleCase{"after_the_end_holds_the_last", 7, {10, 20, 0, 0}}),
                         CaseName());

struct WrapCase {
  const char* name;
  WrapMode mode;
  double time;
  float wrapped;
};

class ClipWrapTime : public ::testing::TestWithParam<WrapCase> {};

TEST_P(ClipWrapTime, MapsPlaybackTimeIntoTheClip) {
  EXPECT_FLOAT_EQ(Slide(GetParam().mode).WrapTime(GetParam().time), GetParam().wrapped);
}

// With a length of 2, Loop takes 5.75 to 5.75 - 4 = 1.75, and a round's exact end such as 4
// becomes 0, not 2. PingPong repeats every 4 seconds: 2.5 is on the way back, giving 4 - 2.5 =
// 1.5, and 4.5 is 0.5 into the next trip.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClipWrapTime,
    ::testing::Values(WrapCase{"once_inside", WrapMode::Once, 1.5, 1.5f},
                      WrapCase{"once_past_the_end_stops_at_the_end", WrapMode::Once, 2.5, 2},
                      WrapCase{"once_before_the_start_stops_at_the_start", WrapMode::Once, -1, 0},
                      WrapCase{"clamp_forever_holds_the_end", WrapMode::ClampForever, 5, 2},
                      WrapCase{"loop_second_round", WrapMode::Loop, 2.5, 0.5f},
                      WrapCase{"loop_on_a_round_end", WrapMode::Loop, 4, 0},
                      WrapCase{"loop_third_round", WrapMode::Loop, 5.75, 1.75f},
                      WrapCase{"ping_pong_forwards", WrapMode::PingPong, 1.5, 1.5f},
                      WrapCase{"ping_pong_backwards", WrapMode::PingPong, 2.5, 1.5f},
                      WrapCase{"ping_pong_backwards_near_the_start", WrapMode::PingPong, 3.5, 0.5f},
                      WrapCase{"ping_pong_forwards_again", WrapMode::PingPong, 4.5, 0.5f}),
    CaseName());

TEST(AnimationClip, LengthLeftAtZeroBecomesTheLastKeysTime) {
  AnimationClip clip = Slide();
  clip.length = 0;
  // This track ends at 3.5, later than Slide's own 2, so the length must come from the latest key
  // of the whole clip, not from the first track.
  clip.tracks.push_back({"Icon", TrackProperty::Alpha, {Key(0, {1}), Key(3.5f, {0})}});
  std::string error;
  ASSERT_TRUE(clip.Prepare(ContentFolder("."), error)) << error;
  EXPECT_EQ(clip.length, 3.5f);
}

struct BrokenCase {
  const char* name;
  std::function<void(AnimationClip&)> breakIt;
  const char* problem;
};

class BrokenClip : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenClip, IsRefusedWithWhatIsWrong) {
  AnimationClip clip = Slide();
  GetParam().breakIt(clip);
  std::string error;
  EXPECT_FALSE(clip.Prepare(ContentFolder("."), error));
  // The whole text is compared, clip name included, so rewording a message in Prepare means
  // changing the cases too.
  EXPECT_EQ(error, std::string("clip \"Slide\": ") + GetParam().problem);
}

// Each case breaks one thing, so only one problem can be named. Moving key 2 from 2 to 0.5 puts it
// behind key 1 at 1; the colour case appends a second track, hence "track 1", and leaves track 0
// valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenClip,
    ::testing::Values(
        BrokenCase{"negative_length", [](AnimationClip& c) { c.length = -1; },
                   "length -1 must be a finite number of at least 0"},
        BrokenCase{"no_keys", [](AnimationClip& c) { c.tracks[0].keys.clear(); },
                   "track 0 (\"\" localPosition) has no keys"},
        BrokenCase{"keys_out_of_order", [](AnimationClip& c) { c.tracks[0].keys[2].time = 0.5f; },
                   "track 0 key 2: time 0.5 comes before the previous key's 1"},
        BrokenCase{"too_few_values", [](AnimationClip& c) { c.tracks[0].keys[1].value = {1, 2}; },
                   "track 0 key 1: 2 values, localPosition takes 3"},
        BrokenCase{"value_not_a_number", [](AnimationClip& c) { c.tracks[0].keys[1].value[1] = std::nanf(""); },
                   "track 0 key 1: value [10, nan, 0] is not finite"},
        BrokenCase{"colour_with_three_values",
                   [](AnimationClip& c) { c.tracks.push_back({"Icon", TrackProperty::Color, {Key(0, {1, 1, 1})}}); },
                   "track 1 key 0: 3 values, color takes 4"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
