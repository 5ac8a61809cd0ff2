// A trail behind a moving object (a thrown grenade): every `interval` seconds of game time it
// leaves a copy of `puff` where the object is, left standing in the world; the puff's own
// components fade and remove it.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKTrail : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKTrail, Engine::Component);

  Engine::Ref<Engine::Object> puff;  ///< template left behind
  float interval = 0.05f;            ///< scaled seconds between two puffs
  /// Scaled seconds before the first puff, so that a throw leaves none in the thrower's face.
  float startDelay = 0;

  void OnFrame() override;

 private:
  float sincePuff_ = 0;
  float age_ = 0;
};

}  // namespace Waystrike
