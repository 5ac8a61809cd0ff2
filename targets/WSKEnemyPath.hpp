// Walks an object from point to point along a path, facing each point, with a random pause at
// every point; the path goes on from the last point to the first.
#pragma once

#include <vector>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKEnemyPath : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKEnemyPath, Engine::Component);

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Vector3 initialPosition{0, 0, 0};
  std::vector<Engine::Ref<Engine::Object>> pathPoints;  ///< in walking order
  int currentPathPoint = 0;  ///< the point walked to last
  float moveSpeed = 10;      ///< units per second
  bool loopPath = true;      ///< the editor drawing closes the path from the last point to the first
  bool pingpongPath = false;
  int moveDirection = 1;
  Engine::Vector2 moveDelayRange{2, 4};  ///< seconds of pause at each point
  float moveDelayCount = 0;
  bool isMoving = false;
  int index = 0;

  /// A walk cut short by a switch-off is over: the object walks on once it is back.
  void OnSwitchedOn() override;
  void Start() override;
  /// Counts the pause down and starts the walk to the next point.
  void OnFrame() override;
  void OnDrawMarks(Engine::Marks& marks) const override;
  /// Walks in a straight line until the object is within half a unit of `moveTarget`.
  Engine::Routine MoveToTarget(Engine::Vector3 moveTarget);
};

}  // namespace Waystrike
