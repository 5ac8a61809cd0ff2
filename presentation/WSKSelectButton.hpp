// Gives an interface button the input focus whenever this object is switched on, so a menu
// opens with a default button that "Submit" presses.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKSelectButton : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKSelectButton, Engine::Component);

  Engine::Ref<Engine::Object> selectedButton;

  void OnSwitchedOn() override;
};

}  // namespace Waystrike
