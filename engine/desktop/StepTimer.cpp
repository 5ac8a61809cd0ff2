#include "engine/desktop/StepTimer.hpp"

#include "engine/physics/Physics.hpp"

namespace Waystrike::Engine {

StepTimer& StepTimer::For(World& world) {
  // Physics has no end-of-frame work, so making it early changes nothing a step does.
  world.Extension<Physics>();
  return world.Extension<StepTimer>();
}

void StepTimer::Step(World& world, float realDeltaTime) {
  const Clock::time_point start = Clock::now();
  lastFixedStep_ = start;
  world.Step(realDeltaTime);
  const std::chrono::duration<double> whole = Clock::now() - start;
  // Input and time are set before the fixed steps: a few microseconds counted as physics.
  physics_ = std::chrono::duration<double>(lastFixedStep_ - start).count();
  logic_ = whole.count() - physics_;
}

}  // namespace Waystrike::Engine
