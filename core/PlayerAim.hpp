// Where the players look and aim: player 1's view turns toward the waypoint's enemies or follows
// free look, and each player's crosshair follows the pointer or the aiming axes.
#pragma once

#include "core/ControllerPart.hpp"

namespace Waystrike::Engine {
class Object;
struct PointerAim;
}

namespace Waystrike {

class WSKPlayer;
class WSKWaypoint;

/// The object that looking turns: the player's head, or the player itself.
Engine::Object& HeadOf(WSKPlayer& player);

class PlayerAim : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// Each frame: looks at the enemies, aims for both players, then applies free look.
  void Update(WSKPlayer& player1, WSKPlayer* player2);
  /// Moves the player's aim point from the player's pointing device, else the pointer or the
  /// axes, places the crosshair, derives
  /// the free-look offset and fades the recoil.
  void Aiming(WSKPlayer* player);

 private:
  void LookAtEnemies(const WSKWaypoint& waypoint, WSKPlayer& player);
  void FreeLook(const WSKWaypoint& waypoint, WSKPlayer& player);
  void AimWithDevice(WSKPlayer& player, const Engine::PointerAim& pointer);
  /// Places the crosshair at the aim, derives the free-look offset and fades the recoil.
  void FollowAim(WSKPlayer& player);
};

}  // namespace Waystrike
