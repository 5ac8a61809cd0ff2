// On a demo level: shows its object (a "DEMO: PRESS ANY BUTTON" line, say) only while attract
// mode plays the level, and keeps it off otherwise.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKAttractBanner : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAttractBanner, Engine::Component);

  Engine::Ref<Engine::Object> banner;

  void Start() override;
};

}  // namespace Waystrike
