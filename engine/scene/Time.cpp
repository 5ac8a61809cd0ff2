/*
 * Advances the scaled and real clocks by one frame's duration and guards changes of the time
 * scale.
 */
#include "engine/scene/Time.hpp"

#include <cmath>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Error("time scale {} refused: it must be a finite number of at least 0", scale);
    return;
  }
  timeScale_ = scale;
  // Setting the same value again counts too, so any accepted call shows in the count.
  ++scaleSets_;
  if (onTimeScaleSet) onTimeScaleSet(scale);
}

void Time::BeginFrame(float realDeltaTime) {
  ++frameCount_;
  unscaledDeltaTime_ = realDeltaTime;
  deltaTime_ = realDeltaTime * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += realDeltaTime;
}

}  // namespace Waystrike::Engine
