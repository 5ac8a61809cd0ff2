// Marks the object that hears the scene (normally the main camera); the sound device places
// its listener there. The listener volume itself is the world's (see Audio).
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

class AudioListener : public Component {
  WAYSTRIKE_COMPONENT(AudioListener, Component);
};

}  // namespace Waystrike::Engine
