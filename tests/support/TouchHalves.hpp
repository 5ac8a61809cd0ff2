// On a phone one touch acts for one player: its screen half chooses, the middle and a dead
// player 2 leave it to player 1. The cases, shared by the actions that a touch chooses for.
#pragma once

namespace Waystrike::Testing {

struct TouchCase {
  const char* name;
  float x;  // of a 1280-pixel-wide screen
  bool player2Dead;
  bool player2Chosen;
};

inline constexpr TouchCase kTouchHalves[] = {
    {"RightOfTheMiddleIsPlayer2", 641, false, true},
    {"TheMiddleIsPlayer1", 640, false, false},
    {"TheLeftHalfIsPlayer1", 100, false, false},
    {"TheRightHalfOncePlayer2IsDeadIsPlayer1", 1000, true, false},
};

}  // namespace Waystrike::Testing
