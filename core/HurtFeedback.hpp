// What a player sees when hurt: the hurt overlay with the attack's picture. It arrives with its
// own change; until then the controller's HitPlayer and HurtEffect end here and do nothing.
#pragma once

#include "core/ControllerPart.hpp"

namespace Waystrike::Engine {
class Sprite;
}

namespace Waystrike {

class HurtFeedback : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  void HitPlayer();
  void HurtEffect(Engine::Sprite* hurtEffect);
};

}  // namespace Waystrike
