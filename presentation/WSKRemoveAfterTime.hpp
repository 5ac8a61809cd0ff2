// Removes its object a while after it starts (effects, short-lived messages), in game time, so
// nothing goes while the game is paused.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKRemoveAfterTime : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKRemoveAfterTime, Engine::Component);

  float removeAfterTime = 0.1f;  ///< scaled seconds after the start

  void Start() override;
};

}  // namespace Waystrike
