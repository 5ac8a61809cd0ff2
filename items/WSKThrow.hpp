// A push for a thrown object: a grenade copied at the player flies off with one force along
// `throwPower` in world axes, whichever way the player faces.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKThrow : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKThrow, Engine::Component);

  /// World axes; not turned with the object or the player.
  Engine::Vector3 throwPower{0, 10, 0};
  bool throwAtStart = true;

  void Start() override;

  /// Adds `throwPower` once as a force to the rigid body on this object, for one physics step;
  /// each call pushes again. The checker requires the body, so without one nothing happens.
  void Throw();
};

}  // namespace Waystrike
