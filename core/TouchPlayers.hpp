// Two players on one phone: each finger is a pointer of its own, the left half of the screen is
// player 1's and the right half player 2's (all of it player 1's once player 2 is dead), so both
// aim and shoot at once. Fingers on the interface (a button) belong to no player.
#pragma once

#include "engine/scene/Input.hpp"

namespace Waystrike {

class WSKGameController;
class WSKPlayer;

/// True on a phone with two players while the front end reports fingers (an input script sets
/// a touch count and one pointer instead, which the pointer's half decides).
bool FingersSplitPlayers(const WSKGameController& controller);
/// The finger of `player` this frame: the one in its half that landed last; null for none.
const Engine::Input::Touch* FingerOf(const WSKGameController& controller, const WSKPlayer& player);

}  // namespace Waystrike
