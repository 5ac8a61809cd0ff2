// A crossroads arrow: a copy of the controller's template stands at the waypoint for each
// branch; chosen by the pick-up ray, it sends the view down its branch and removes itself.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKGameController;
class WSKPlayer;
class WSKWaypoint;

class WSKWaypointArrow : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKWaypointArrow, Engine::Component);

  // Shared by every arrow; a destroyed target reads as unset and is looked up again.
  static inline Engine::Ref<WSKGameController> gameController;
  static inline Engine::Ref<Engine::Object> cameraObject;

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Ref<WSKWaypoint> targetWaypoint;  ///< set by the controller when the copy is made
  bool isPickedup = false;
  Engine::Ref<Engine::Object> pickupEffect;  ///< template
  bool lookAtCamera = false;                 ///< for flat arrow images

  void Start() override;
  void OnFrame() override;
  /// The "Pickup" message: travel to targetWaypoint, leave the effect, and go. Acts once, and
  /// only while the view stands at the arrow's crossroads. It takes the choosing player, as every
  /// receiver of "Pickup" does, and has no use for it: the route follows player 1.
  void Pickup(WSKPlayer* chooser);

 private:
  /// The shared controller, looked up when unset; null without one.
  WSKGameController* Controller() const;
  /// Whether the view stands at this arrow's crossroads, with targetWaypoint among its branches.
  bool LeadsFromHere(const WSKGameController& controller) const;
};

}  // namespace Waystrike
