// The checks of a run's length.
#include "app/RunLength.hpp"

#include <fmt/format.h>

#include <cmath>

namespace Waystrike::App {

std::optional<float> CheckFrameTime(double seconds, std::string& error) {
  if (std::isfinite(seconds) && seconds >= FrameLimits::kMinFrameTime && seconds <= FrameLimits::kMaxFrameTime) {
    return static_cast<float>(seconds);
  }
  error = fmt::format("expected the frame time in seconds: a number from {} to {}, found {}",
                      FrameLimits::kMinFrameTime, FrameLimits::kMaxFrameTime, seconds);
  return std::nullopt;
}

std::optional<std::uint64_t> FramesOf(double seconds, float dt, std::string& error) {
  // Computed in double and compared before the conversion, which is undefined past the range.
  const double frames = std::ceil(seconds / dt - 1e-9);
  if (std::isfinite(frames) && frames >= 1 && frames <= static_cast<double>(FrameLimits::kMaxFrames)) {
    return static_cast<std::uint64_t>(frames);
  }
  // The count itself is not shown: past the range a float frame time makes it a false precision.
  error = fmt::format("{} seconds of {} s frames are more frames than a run may have (1 to {})", seconds, dt,
                      FrameLimits::kMaxFrames);
  return std::nullopt;
}

}  // namespace Waystrike::App
