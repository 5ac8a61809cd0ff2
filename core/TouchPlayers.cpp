/*
 * Decides from the current touches alone which finger serves which player and keeps nothing
 * between calls, so a finger that slides across the middle changes owner.
 */
#include "core/TouchPlayers.hpp"

#include "core/WSKGameController.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Ui.hpp"
#include "player/WSKPlayer.hpp"

namespace Waystrike {

using namespace Engine;

bool FingersSplitPlayers(const WSKGameController& controller) {
  return controller.isMobile && controller.player2Object && !controller.GetWorld().GetInput().Touches().empty();
}

const Input::Touch* FingerOf(const WSKGameController& controller, const WSKPlayer& player) {
  World& world = controller.GetWorld();
  const WSKPlayer* player2 = controller.player2Object.Get();
  const bool ownsRight = player2 != nullptr && &player == player2;
  const bool ownsAll = !ownsRight && (player2 == nullptr || player2->isDead);
  const float middle = 0.5f * world.ScreenSize().x;
  const Input::Touch* found = nullptr;
  for (const Input::Touch& touch : world.GetInput().Touches()) {
    // A touch exactly on the middle counts as left: on a screen 1000 wide, x = 500 is player 1's
    // and 501 player 2's. The loop runs on after a match, so the last one in the list wins.
    const bool right = touch.position.x > middle;
    if ((ownsAll || right == ownsRight) && !Ui::OverInterface(world, touch.position)) found = &touch;
  }
  return found;
}

}  // namespace Waystrike
