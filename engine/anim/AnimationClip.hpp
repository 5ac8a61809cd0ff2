// An animation clip: keyframed tracks that move, turn, scale or tint objects below the one
// that plays it, with a length and a wrap mode. Values between keys are linear; before the
// first key and after the last the nearest key holds.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Asset.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

/// What happens at the end: stop (once), start over (loop), run back (pingpong), or hold the
/// last pose while still playing (clampForever).
enum class WrapMode { Once, Loop, PingPong, ClampForever };

constexpr std::array<std::string_view, 4> EnumNames(WrapMode) {
  return {"once", "loop", "pingpong", "clampForever"};
}

/// Local position, scale and rotation (Euler degrees, so 0 to 360 spins once) take three
/// values a key, colour four (r, g, b, a), alpha one; colour and alpha drive the target's
/// image and text.
enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Color, Alpha };

constexpr std::array<std::string_view, 5> EnumNames(TrackProperty) {
  return {"localPosition", "localRotation", "localScale", "color", "alpha"};
}

struct Keyframe {
  static constexpr std::string_view kTypeName = "Keyframe";
  using Self = Keyframe;
  static void DescribeRecord(RecordBuilder<Keyframe>& record);

  float time = 0;            ///< seconds from the clip's start
  std::vector<float> value;  ///< as many numbers as the track's property takes
};

struct ClipTrack {
  static constexpr std::string_view kTypeName = "ClipTrack";
  using Self = ClipTrack;
  static void DescribeRecord(RecordBuilder<ClipTrack>& record);

  /// The animated object: a path below the player's object, "" for that object itself.
  std::string path;
  TrackProperty property = TrackProperty::LocalPosition;
  /// In time order.
  std::vector<Keyframe> keys;

  /// The value at `time` seconds; the unused components are 0.
  Vector4 Sample(float time) const;
};

class AnimationClip : public Asset {
 public:
  static constexpr std::string_view kAssetKind = "clip";
  static constexpr std::string_view kTypeName = "AnimationClip";
  using Self = AnimationClip;
  static void DescribeRecord(RecordBuilder<AnimationClip>& record);

  /// Checks the tracks; a length left at 0 becomes the time of the last key.
  bool Prepare(const ContentFolder& content, std::string& error) override;
  /// Empty when the clip can be played, else what is wrong with it.
  std::string Problem() const;
  /// The time within the clip for `time` seconds of playback, after the wrap mode.
  float WrapTime(double time) const;
  static int ValueCount(TrackProperty property);

  float length = 0;  ///< seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipTrack> tracks;
};

}  // namespace Waystrike::Engine
