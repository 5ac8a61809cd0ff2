// The class-wide player look-up of enemies and projectiles.
#include "targets/TargetPlayer.hpp"

#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

WSKPlayer* FindTargetPlayer(Engine::Ref<WSKGameController>& controller, const Engine::World& world) {
  if (const GameControl* control = GameControl::Of(controller, world)) {
    if (WSKPlayer* player = control->Player(1)) return player;
  }
  return world.FindFirst<WSKPlayer>();
}

}  // namespace Waystrike
