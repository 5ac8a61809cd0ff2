// Splits a world step's time into its fixed physics steps and the rest. It joins the world as
// an extension after Physics, so its fixed-step call marks the end of each physics step.
#pragma once

#include <chrono>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class StepTimer : public WorldExtension {
 public:
  using Clock = std::chrono::steady_clock;

  explicit StepTimer(World&) {}
  /// The timer for `world`, made after its physics so that it sees physics finish.
  static StepTimer& For(World& world);

  /// Steps the world, timing it.
  void Step(World& world, float realDeltaTime);
  double LogicSeconds() const { return logic_; }
  double PhysicsSeconds() const { return physics_; }

  void FixedStep(float) override { lastFixedStep_ = Clock::now(); }

 private:
  Clock::time_point lastFixedStep_;
  double logic_ = 0, physics_ = 0;
};

}  // namespace Waystrike::Engine
