// How long a headless run or a play may be: one cap and one check for every way the length is
// given (frames, seconds of frame time, an input script's frame time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Waystrike::App {

struct FrameLimits {
  static constexpr std::uint64_t kMaxFrames = 100'000'000;
  static constexpr double kMinFrameTime = 1e-6;  // seconds
  static constexpr double kMaxFrameTime = 1;
};

/// `seconds` as the frame time the world steps with, or nothing with `error` when it is not a
/// finite number within the limits.
std::optional<float> CheckFrameTime(double seconds, std::string& error);

/// The frames of `seconds` at `dt` each, rounded up, or nothing with `error` outside 1 to the cap.
std::optional<std::uint64_t> FramesOf(double seconds, float dt, std::string& error);

}  // namespace Waystrike::App
