// One stop of the route: the view it shows, what it activates on arrival, and how the view
// travels on from it.
#pragma once

#include <vector>

#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"
#include "types/EnemySpawn.hpp"

namespace Waystrike::Engine {
class AnimationClip;
}

namespace Waystrike {

class WSKHittable;
class WSKPickup;

class WSKWaypoint : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKWaypoint, Engine::Component);

  /// The first entry is the normal next stop; two or more make a crossroads; none ends the route.
  std::vector<Engine::Ref<WSKWaypoint>> nextWaypoint{1};
  /// While leaving, face the next waypoint's position instead of turning to its rotation.
  bool lookAtWaypoint = false;
  bool reachedWaypoint = false;
  std::vector<Types::EnemySpawn> enemies;
  bool waitForEnemies = true;
  bool lookAtEnemies = true;
  float freeLook = 0;              ///< degrees the view may turn around this rotation
  float removeEnemiesDelay = 3;    ///< seconds after leaving; 0 keeps the enemies (see EnemyRemovalDelay)
  Engine::Ref<WSKHittable> hidingObject;
  std::vector<Engine::Ref<WSKPickup>> pickups;
  float moveDelay = 0;             ///< seconds before travelling on
  float moveSpeed = 10;            ///< units per second; grows by moveAcceleration each step
  float moveAcceleration = 0;      ///< units per second added per travel step
  float turnSpeed = 100;           ///< degrees per second
  Engine::AssetRef<Engine::AnimationClip> startAnimation;
  Engine::AssetRef<Engine::AnimationClip> endAnimation;
  bool teleport = false;
  Engine::Ref<Engine::Object> messageScreen;  ///< template copied on arrival
  std::vector<Engine::Action> specialFunctions;
  // The marks drawing keeps its counter and phase in fields, so they show in dumps.
  mutable int index = 0;
  mutable float gizmoTime = 0;

  /// The waypoint's editor camera would otherwise compete with the player's view.
  void OnCreated() override;
  void OnValueChanged() override;
  void OnDrawMarks(Engine::Marks& marks) const override;

  /// Seconds after leaving until the enemies are switched off, 0 to keep them: a waiting
  /// waypoint never removes its enemies, whatever `removeEnemiesDelay` says.
  float EnemyRemovalDelay() const;
  /// Whether the level gave this waypoint a cover, even one destroyed since: a cover that is
  /// gone must bring the player out just as one switched off does.
  bool NamesCover() const { return static_cast<bool>(hidingObject.GetHandle()); }
};

}  // namespace Waystrike
