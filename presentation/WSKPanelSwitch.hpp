// A menu button that shows and hides a panel (the start menu's high scores) with TogglePanel.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKPanelSwitch : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPanelSwitch, Engine::Component);

  Engine::Ref<Engine::Object> panel;

  void TogglePanel();
};

}  // namespace Waystrike
