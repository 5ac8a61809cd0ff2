// Lets an object fly to random places inside a box around where it started, pausing between
// flights.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKFlier : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKFlier, Engine::Component);

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Vector3 initialPosition{0, 0, 0};
  /// Relative to the starting position as configured; a world position once the flier starts.
  Engine::Vector3 flyingAreaCenter{0, 0, 0};
  Engine::Vector3 flyingAreaSize{2, 2, 2};  ///< full size along the world axes
  Engine::Vector3 moveTarget{0, 0, 0};
  bool isMoving = false;
  Engine::Vector2 moveDelayRange{2, 4};  ///< seconds of pause between flights
  /// Pause left before the next flight; an enemy holds it high during a melee approach.
  float moveDelayCount = 0;
  float moveSpeed = 10;  ///< share of the way flown per second, at first

  /// A flight cut short by a switch-off is over: the flier flies on once it is back.
  void OnSwitchedOn() override;
  /// Places the box around the starting position and flies to its centre.
  void Start() override;
  /// Counts the pause down and starts a flight to a random place in the box.
  void OnFrame() override;
  void OnDrawMarks(Engine::Marks& marks) const override;
  /// Flies toward `moveTarget`, fast at first, until within half a unit of it.
  Engine::Routine MoveToTarget(Engine::Vector3 moveTarget);

 private:
  bool centreInWorld_ = false;  // flyingAreaCenter holds the world centre (set at start)
};

}  // namespace Waystrike
