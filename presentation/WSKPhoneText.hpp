// A text's words on a phone: a desktop's hint ("Click a button, or press Enter") reads as a
// phone player acts, or goes away where a phone has nothing to say.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKPhoneText : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPhoneText, Engine::Component);

  /// The words on a phone for the Text on this object; empty switches the object off there.
  std::string text;

  void Start() override;
};

}  // namespace Waystrike
