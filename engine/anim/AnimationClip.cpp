/*
 * Turns keyframed tracks into values at a moment of playback, and checks that they can be sampled
 * at all. Prepare fills in a missing length and then lets Problem judge the clip, tracks included.
 * In playback, WrapTime maps the seconds played into the clip, and ClipTrack::Sample takes such a
 * time. Sample trusts the key order and value counts that Problem has checked.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Waystrike::Engine {

void Keyframe::DescribeRecord(RecordBuilder<Keyframe>& record) {
  record.WAYSTRIKE_FIELD(time).WAYSTRIKE_FIELD(value);
}

void ClipTrack::DescribeRecord(RecordBuilder<ClipTrack>& record) {
  record.WAYSTRIKE_FIELD(path).WAYSTRIKE_FIELD(property).WAYSTRIKE_FIELD(keys);
}

void AnimationClip::DescribeRecord(RecordBuilder<AnimationClip>& record) {
  record.WAYSTRIKE_FIELD(length)
      .WAYSTRIKE_FIELD(wrapMode)
      .WAYSTRIKE_FIELD(tracks);
}

namespace {

// Missing components stay 0 and numbers past the fourth are dropped.
Vector4 ToVector(const std::vector<float>& value) {
  Vector4 v{0, 0, 0, 0};
  for (std::size_t i = 0; i < value.size() && i < 4; ++i) v[static_cast<int>(i)] = value[i];
  return v;
}

std::string TrackProblem(const ClipTrack& track, std::size_t index) {
  const int count = AnimationClip::ValueCount(track.property);
  const std::string_view property = EnumNames(track.property)[static_cast<std::size_t>(track.property)];
  if (track.keys.empty()) return fmt::format("track {} (\"{}\" {}) has no keys", index, track.path, property);
  for (std::size_t k = 0; k < track.keys.size(); ++k) {
    const Keyframe& key = track.keys[k];
    if (!std::isfinite(key.time) || key.time < 0) {
      return fmt::format("track {} key {}: time {} must be a finite number of at least 0", index, k, key.time);
    }
    // Sample's binary search needs ascending times. Equal times are allowed and make a step: at
    // that very time the later key already wins.
    if (k > 0 && key.time < track.keys[k - 1].time) {
      return fmt::format("track {} key {}: time {} comes before the previous key's {}", index, k, key.time,
                         track.keys[k - 1].time);
    }
    if (static_cast<int>(key.value.size()) != count) {
      return fmt::format("track {} key {}: {} values, {} takes {}", index, k, key.value.size(), property, count);
    }
    if (!std::all_of(key.value.begin(), key.value.end(), [](float x) { return std::isfinite(x); })) {
      return fmt::format("track {} key {}: value [{}] is not finite", index, k, fmt::join(key.value, ", "));
    }
  }
  return {};
}

}  // namespace

Vector4 ClipTrack::Sample(float time) const {
  if (keys.empty()) return {0, 0, 0, 0};
  // Finds the first key strictly later than the time, so the key before it is at or before the
  // time. With keys at 1 s (value 0) and 3 s (value 10), 1.5 s gives t = 0.25 and the value 2.5.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& key) { return t < key.time; });
  if (after == keys.begin()) return ToVector(keys.front().value);
  if (after == keys.end()) return ToVector(keys.back().value);
  const Keyframe& from = *(after - 1);
  const Keyframe& to = *after;
  float span = to.time - from.time;
  float t = span > 0 ? (time - from.time) / span : 1;
  // Components are mixed one by one, rotations too: 350 to 10 degrees turns back through 180, not
  // across 0.
  return glm::mix(ToVector(from.value), ToVector(to.value), t);
}

bool AnimationClip::Prepare(const ContentFolder&, std::string& error) {
  // Only a length of exactly 0 is derived. Taking each track's last key as its latest relies on
  // the time order, which Problem checks just below.
  if (length == 0) {
    for (const ClipTrack& track : tracks) {
      if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    }
  }
  error = Problem();
  if (!error.empty()) error = fmt::format("clip \"{}\": {}", name, error);
  return error.empty();
}

std::string AnimationClip::Problem() const {
  if (!std::isfinite(length) || length < 0) {
    return fmt::format("length {} must be a finite number of at least 0", length);
  }
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (std::string problem = TrackProblem(tracks[i], i); !problem.empty()) return problem;
  }
  return {};
}

float AnimationClip::WrapTime(double time) const {
  const double end = length;
  // A clip of length 0 is handled here whatever its wrap mode, since fmod by 0 gives no number.
  if (wrapMode == WrapMode::Once || wrapMode == WrapMode::ClampForever || end <= 0) {
    return static_cast<float>(std::clamp(time, 0.0, end));
  }
  // The end itself wraps to the start: with length 2, time 2 gives 0 and time 5 gives 1.
  if (wrapMode == WrapMode::Loop) return static_cast<float>(std::fmod(std::max(time, 0.0), end));
  // One cycle is there and back, twice the length. With length 2, time 3 runs backwards at 1, and
  // time 5 is forwards at 1 again.
  double phase = std::fmod(std::max(time, 0.0), 2 * end);
  return static_cast<float>(phase <= end ? phase : 2 * end - phase);
}

int AnimationClip::ValueCount(TrackProperty property) {
  switch (property) {
    case TrackProperty::Color: return 4;
    case TrackProperty::Alpha: return 1;
    default: return 3;
  }
}

WAYSTRIKE_REGISTER_ASSET(AnimationClip)

}  // namespace Waystrike::Engine
