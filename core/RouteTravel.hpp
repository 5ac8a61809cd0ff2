// Travel along the route: arrival at a waypoint (what it activates and where it leads), the
// travel to the next one, and the activation and removal of enemies.
#pragma once

#include "core/ControllerPart.hpp"
#include "engine/base/Ref.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {
class AnimationClip;
class Object;
}  // namespace Waystrike::Engine

namespace Waystrike {

class Cover;
class WSKEnemy;
class WSKWaypoint;

class RouteTravel : public ControllerPart {
 public:
  RouteTravel(WSKGameController& controller, Cover& cover) : ControllerPart(controller), cover_(cover) {}

  /// Arrival at the controller's currentWaypoint: activates what it lists, then travels on,
  /// offers arrows at a crossroads or ends the route.
  void WaypointReached();
  /// Each frame: travels on from a cleared waypoint, or ends the route after the last one.
  void MoveOn(const WSKWaypoint& waypoint);
  /// Starts the travel toward `targetWaypoint`, unless a travel is under way already.
  void StartMoveToWaypoint(WSKWaypoint* targetWaypoint);
  /// True from the start of a travel until it arrives or ends.
  bool IsTravelling() const;
  /// Switches the enemy on (or revives it) after `activateDelay` seconds.
  Engine::Routine SpawnEnemy(WSKEnemy* spawnedEnemy, float activateDelay);
  /// Switches the object off after `deactivateDelay` seconds, without counting a kill.
  Engine::Routine DespawnEnemy(Engine::Object* deactivatedObject, float deactivateDelay);
  /// Removes the last waypoint's message copy while it still shows (an end screen takes its place).
  void ClearMessage();

 private:
  /// Travels from currentWaypoint to `targetWaypoint` and arrives there.
  Engine::Routine MoveToWaypoint(WSKWaypoint* targetWaypoint);
  void TravelStep(WSKWaypoint& leaving, const WSKWaypoint& target, float deltaTime);
  void EngageEnemies(const WSKWaypoint& waypoint);
  /// One arrow per branch, each facing it and showing its name; the view turns to the crossroads.
  void OfferArrows(const WSKWaypoint& waypoint);
  Engine::Routine TurnToCrossroads();
  void StopPlayerAnimation();
  void PlayPlayerAnimation(const Engine::AnimationClip* clip);

  Cover& cover_;
  Engine::Ref<Engine::Object> message_;  // the last message screen copied, until it removes itself
  Engine::RoutineId travel_;
  bool travelling_ = false;
};

}  // namespace Waystrike
