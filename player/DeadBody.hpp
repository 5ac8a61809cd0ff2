// Player 1's body at death: pushed over by the blast of its death, then held where it comes to
// rest, so that it cannot roll or slide off the level and fall for ever behind the end screen.
#pragma once

namespace Waystrike::Engine {
class Object;
}

namespace Waystrike {

class DeadBody {
 public:
  /// Least speed, in units a second, of a body that still moves.
  static constexpr float kRestSpeed = 0.1f;
  /// Seconds a body must stay below that speed to be at rest (not the top of a bounce).
  static constexpr float kRestTime = 0.2f;
  /// Seconds after death at which a body that never came to rest (off an edge) is held.
  static constexpr float kLongestFall = 5;

  /// Enables the collider, makes the rigid body dynamic and pushes it.
  void Fall(Engine::Object& player);
  /// Once a frame, `deltaTime` in scaled seconds: turns the falling body kinematic again,
  /// where it is, once it is at rest or its fall has lasted kLongestFall.
  void Settle(Engine::Object& player, float deltaTime);

 private:
  bool falling_ = false;
  float fallTime_ = 0;  ///< seconds since death
  float stillTime_ = 0;  ///< seconds the body has stayed below kRestSpeed
};

}  // namespace Waystrike
