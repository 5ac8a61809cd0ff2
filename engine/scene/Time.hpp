// Frame time, time since start and the process-wide time scale.
#pragma once

#include <cstdint>
#include <functional>

namespace Waystrike::Engine {

class Time {
 public:
  /// Scaled duration of the current frame, seconds (0 while the time scale is 0).
  float DeltaTime() const { return deltaTime_; }
  /// Real duration of the current frame, seconds.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled seconds since the world started.
  double TimeSinceStart() const { return time_; }
  /// Real seconds since the world started.
  double RealTimeSinceStart() const { return unscaledTime_; }
  float TimeScale() const { return timeScale_; }
  /// Negative and non-finite scales are refused (kept as they are) with an error log.
  void SetTimeScale(float scale);
  /// How many scales were set so far: an effect that notes it after its own change can tell
  /// whether someone else (a pause) set the scale since.
  std::uint64_t ScaleSets() const { return scaleSets_; }
  /// Frames stepped so far; frame 1 is the first one.
  std::uint64_t FrameCount() const { return frameCount_; }

  /// Called by the world at the start of each frame.
  void BeginFrame(float realDeltaTime);
  /// Observer of time-scale changes (the trace listens).
  std::function<void(float)> onTimeScaleSet;

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t scaleSets_ = 0;
  std::uint64_t frameCount_ = 0;
};

}  // namespace Waystrike::Engine
