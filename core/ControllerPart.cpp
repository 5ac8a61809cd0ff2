// What the controller's helpers share.
#include "core/ControllerPart.hpp"

#include "core/WSKGameController.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike {

void ControllerPart::PlaySound(const Engine::AssetRef<Engine::AudioClip>& sound) const {
  Engine::AudioSource* source = controller_.soundSource.Get();
  if (source == nullptr || !sound) return;
  // Pitch belongs to the source, not the sound, so it is set before each play: a time scale of 0.5
  // gives a pitch of 0.5.
  source->pitch = controller_.GetWorld().GetTime().TimeScale();
  source->PlayOneShot(sound);
}

}  // namespace Waystrike
