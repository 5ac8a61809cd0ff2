// Anything that reacts to being shot: it remembers the player who hit it last, so that a kill
// can be credited, and names the effect and the flashing part of its model.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Renderer;
}

namespace Waystrike {

class WSKPlayer;

class WSKHittable : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKHittable, Engine::Component);

  Engine::Ref<Engine::Object> hitEffect;  ///< template copied at every hit
  bool attachHitEffect = true;
  Engine::Color hitFlashColor{0.5f, 0.5f, 0.5f, 0.5f};
  /// Emission colour restored after a flash, and written back when a dead enemy returns.
  Engine::Color defaultColor{0, 0, 0, 0};
  Engine::Ref<Engine::Renderer> flashObject;
  Engine::Ref<WSKPlayer> hitByPlayer;

  void SetHitter(WSKPlayer* player);
};

}  // namespace Waystrike
