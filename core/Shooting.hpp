// Shots through a player's aim point and the pick-up ray. They arrive with their own change;
// until then the controller's Shoot and PickUpItem end here and do nothing.
#pragma once

#include "core/ControllerPart.hpp"

namespace Waystrike {

class WSKPlayer;

class Shooting : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  void Shoot(WSKPlayer* player);
  void PickUpItem(WSKPlayer* player);
};

}  // namespace Waystrike
