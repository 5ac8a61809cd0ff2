// Anything that reacts to being shot: it shows its hit effect where it was struck, flashes one
// part of its model for about a frame, and remembers the player who hit it last, so that a kill
// can be credited.
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Renderer;
struct RayHit;
}  // namespace Waystrike::Engine

namespace Waystrike {

class WSKPlayer;
class WSKProjectile;

class WSKHittable : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKHittable, Engine::Component);

  Engine::Ref<Engine::Object> hitEffect;  ///< template copied at every hit
  bool attachHitEffect = true;
  Engine::Color hitFlashColor{0.5f, 0.5f, 0.5f, 0.5f};
  /// Emission colour restored after a flash, and written back when a dead enemy returns.
  Engine::Color defaultColor{0, 0, 0, 0};
  Engine::Ref<Engine::Renderer> flashObject;
  Engine::Ref<WSKPlayer> hitByPlayer;

  /// A shot struck: the hit effect faces along the surface normal, and the object flashes.
  void HitObject(const Engine::RayHit& hit);
  /// An enemy projectile struck this cover: the hit effect takes the projectile's pose.
  void HitObject(const WSKProjectile& projectile);
  void SetHitter(WSKPlayer* player);
  /// Shows `hitFlashColor` on the flash object for one frame.
  Engine::Routine FlashObject();

 private:
  void ShowHitEffect(Engine::Vector3 position, Engine::Quaternion rotation);

  // Flashes are numbered as they start. Only a flash that starts while none is under way records
  // the object's own colour, and only the latest one puts it back, so pellets that strike in one
  // frame cannot make the flash colour the default. A flash ended by a switch-off never counts
  // as ended: later ones keep the colour it recorded, which the respawn also writes back.
  unsigned latestFlash_ = 0;
  unsigned endedFlash_ = 0;
};

}  // namespace Waystrike
