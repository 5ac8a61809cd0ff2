// The start menu's attract mode: after `attractDelay` real seconds in which no device was used,
// the front end's player (the autoplay bot) plays `demoLevelName` until any input brings this
// menu back. Without such a player (a headless run, the web page) the menu just waits.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKAttractMode : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAttractMode, Engine::Component);

  float attractDelay = 30;  ///< real seconds without input
  std::string demoLevelName = "Level1";

  void OnSwitchedOn() override { idleSeconds_ = 0; }
  void OnFrame() override;

 private:
  float idleSeconds_ = 0;
};

}  // namespace Waystrike
