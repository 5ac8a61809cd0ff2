// Plays a sound when its object starts or when its button is clicked, through the shared sound
// source found by tag or through its own source, at a random pitch that follows the time scale.
#pragma once

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKPlaySound : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPlaySound, Engine::Component);

  Engine::AssetRef<Engine::AudioClip> sound;
  /// Tag of the object whose source plays the sound; empty: this object's own source.
  std::string soundSourceTag = "Sound";
  bool playOnStart = true;
  /// Play whenever the button on this object is clicked.
  bool playOnClick = false;
  /// (min, max) of the random pitch factor.
  Engine::Vector2 pitchRange{0.9f, 1.1f};

  void Start() override;

  void PlayCurrentSound();
  /// Plays `clip` as PlayCurrentSound plays `sound`. A sound is no message argument, so code
  /// calls this directly.
  void PlaySound(const Engine::AssetRef<Engine::AudioClip>& clip);
};

}  // namespace Waystrike
