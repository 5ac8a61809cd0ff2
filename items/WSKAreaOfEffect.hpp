// A trigger volume, such as an explosion, that takes `damage` health from every destroyable
// whose collider enters it. The player is never hurt by it.
#pragma once

#include "engine/scene/Component.hpp"
#include "interface/GameControl.hpp"

namespace Waystrike::Engine {
class Collider;
}

namespace Waystrike {

class WSKPlayer;

class WSKAreaOfEffect : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAreaOfEffect, Engine::Component);

  // Shared by every area and looked up at start, though no rule reads them yet; a destroyed
  // target reads as unset and is looked up again.
  static inline Engine::Ref<WSKPlayer> playerObject;
  static inline Engine::Ref<WSKGameController> gameController;

  int damage = 10;
  Engine::Ref<Engine::Object> hitEffect;  ///< template; kept as level data, read by nothing

  void Start() override;
  /// Damages the destroyable on the entering collider's own object (parents and children are
  /// not searched); anything else is ignored.
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Waystrike
