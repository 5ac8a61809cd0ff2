// A menu button's panel (the start menu's high scores): OpenPanel switches `panel` on (a
// WSKSelectButton on it gives its button the focus), ClosePanel switches it off and gives the
// focus back to `focusOnClose`.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKPanelSwitch : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPanelSwitch, Engine::Component);

  Engine::Ref<Engine::Object> panel;
  Engine::Ref<Engine::Object> focusOnClose;

  void OpenPanel();
  void ClosePanel();
};

}  // namespace Waystrike
