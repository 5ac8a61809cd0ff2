// The player that enemies and their projectiles are after, found once by their class-wide
// look-ups.
#pragma once

namespace Waystrike::Engine {
class World;
}

namespace Waystrike {

class WSKPlayer;

/// Player 1 of the scene's controller; without a controller, the first player in the scene.
/// Never player 2: an enemy projectile chooses between the two itself, which needs player 1 here.
WSKPlayer* FindTargetPlayer(const Engine::World& world);

}  // namespace Waystrike
