// On a demo level: shows its object (a "DEMO: PRESS ANY BUTTON" line, say) only while attract
// mode plays the level, and keeps it off otherwise. While it plays, input seen during a frame
// (a gun's trigger that no player claimed too, which the front end sees only then) ends it.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKAttractBanner : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAttractBanner, Engine::Component);

  Engine::Ref<Engine::Object> banner;

  void Start() override;
  void OnFrame() override;
};

}  // namespace Waystrike
