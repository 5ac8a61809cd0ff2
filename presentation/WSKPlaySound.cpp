// Button and start sounds with a random pitch scaled by the time scale (lower in slow motion,
// silent while paused).
#include "presentation/WSKPlaySound.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"

namespace Waystrike {

using namespace Engine;

// Start and click playback both go through PlayCurrentSound into PlaySound, which picks the
// source, sets its pitch and fires the clip. Start plays first if asked to and then hooks the
// button, so one object can do both.
void WSKPlaySound::Describe(TypeBuilder<WSKPlaySound>& type) {
  type.WAYSTRIKE_FIELD(sound)
      .WAYSTRIKE_FIELD(soundSourceTag)
      .WAYSTRIKE_FIELD(playOnStart)
      .WAYSTRIKE_FIELD(playOnClick)
      .WAYSTRIKE_FIELD(pitchRange)
      .WAYSTRIKE_OPERATION(PlayCurrentSound);
}
WAYSTRIKE_REGISTER(WSKPlaySound)

void WSKPlaySound::Start() {
  if (playOnStart) PlayCurrentSound();
  if (!playOnClick) return;
  if (auto* button = GetObject().GetComponent<Button>()) {
    // The button keeps this handler and may outlive the component, so it holds a reference that is
    // checked at each click instead of a bare `this`.
    Ref<WSKPlaySound> self(this);
    button->AddRunTimeClick([self] {
      if (WSKPlaySound* player = self.Get()) player->PlayCurrentSound();
    });
  }
}

void WSKPlaySound::PlayCurrentSound() { PlaySound(sound); }

void WSKPlaySound::PlaySound(const AssetRef<AudioClip>& clip) {
  if (!clip) return;
  World& world = GetWorld();
  Object* owner = &GetObject();
  // A tag replaces this object as the owner; if nothing carries it, no sound plays and the
  // object's own source is not tried.
  if (!soundSourceTag.empty()) owner = world.FindWithTag(soundSourceTag);
  AudioSource* source = owner != nullptr ? owner->GetComponent<AudioSource>() : nullptr;
  if (source == nullptr) return;
  // With the default range and a time scale of 0.5 the pitch falls between 0.45 and 0.55.
  source->pitch = world.GetRandom().Range(pitchRange.x, pitchRange.y) * world.GetTime().TimeScale();
  source->PlayOneShot(clip);
}

}  // namespace Waystrike
