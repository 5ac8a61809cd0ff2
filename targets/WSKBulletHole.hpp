// A mark left by a shot: a hit-effect template part that takes a random roll and size when it
// appears, and shrinks away after a while.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKBulletHole : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKBulletHole, Engine::Component);

  Engine::Ref<Engine::Object> thisTransform;
  Engine::Vector2 rotationRange{0, 360};  ///< degrees of roll about its forward axis
  Engine::Vector2 scaleRange{0.9f, 1.1f};  ///< factor on its scale
  float scaleOutDelay = 8;                 ///< seconds before shrinking
  float scaleOutSpeed = 5;                 ///< share of the size lost per second, at first

  void Start() override;
  /// Waits, then shrinks the hole toward zero size, keeping its proportions.
  Engine::Routine ScaleOut();
};

}  // namespace Waystrike
