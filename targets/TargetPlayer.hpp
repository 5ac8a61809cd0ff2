// The player that enemies and their projectiles are after, found once by their class-wide
// look-ups.
#pragma once

#include "interface/GameControl.hpp"

namespace Waystrike {

class WSKPlayer;

/// Player 1 of the scene's controller (looked up through `controller`, which keeps it); without
/// a controller, the first player in the scene. Never player 2: an enemy projectile chooses
/// between the two itself, which needs player 1 here.
WSKPlayer* FindTargetPlayer(Engine::Ref<WSKGameController>& controller, const Engine::World& world);

}  // namespace Waystrike
