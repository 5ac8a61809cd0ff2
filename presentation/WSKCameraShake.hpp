// Sits on the main camera: turns it by the offset that hurt feedback sets and eases it back to
// rest each frame, so a hit jolts the view for a moment.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKCameraShake : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKCameraShake, Engine::Component);

  /// The camera's turn now, as local Euler degrees; others write it to start a jolt.
  Engine::Vector3 cameraTurn{0, 0, 0};
  float turnSpeed = 10;  ///< fraction of the turn taken back per second

  void OnFrame() override;
};

}  // namespace Waystrike
