// A hint that names the controls as the player's device does: "{Submit}: AGAIN" reads
// "RETURN: AGAIN" at the keyboard and "CROSS: AGAIN" with a PlayStation pad connected, from the
// input map's live bindings. On a phone the hint is WSKPhoneText's.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKControlHint : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKControlHint, Engine::Component);

  /// The words for the Text on this object, each "{InputName}" standing for that input's control.
  std::string text;

  void Start() override;
  void OnFrame() override;

 private:
  void Show();
};

}  // namespace Waystrike
