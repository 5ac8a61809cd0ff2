// The base of the controller's helpers. Each helper does one job of `WSKGameController` in a
// file pair of its own; the controller owns it, and it works on the controller's fields.
#pragma once

#include "engine/base/Asset.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {
class AudioClip;
}

namespace Waystrike {

class WSKGameController;

class ControllerPart {
 public:
  explicit ControllerPart(WSKGameController& controller) : controller_(controller) {}

 protected:
  /// Plays `sound` once on the controller's sound source at the pitch of the time scale, so it
  /// plays lower in slow motion; nothing without the source or the sound.
  void PlaySound(const Engine::AssetRef<Engine::AudioClip>& sound) const;

  WSKGameController& controller_;
};

/// Switches an optional object (a screen, an effect) off.
inline void SwitchOff(const Engine::Ref<Engine::Object>& object) {
  if (Engine::Object* target = object.Get()) target->SetActive(false);
}

}  // namespace Waystrike
