// Keeps one music object alive across scene loads: the first one stays and plays on, and a
// scene that brings its own music object removes that one again. The first one applies the
// stored music and sound volumes, however the game was started.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKGlobalMusic : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKGlobalMusic, Engine::Component);

  static constexpr std::string_view kDefaultTag = "Music";

  std::string musicTag = std::string(kDefaultTag);  ///< tag that marks music objects
  /// Read by the duplicate test; nothing sets it, so a newcomer always yields.
  float instanceTime = 0;

  /// Removes a newcomer; the music that stays takes the stored volumes.
  void OnCreated() override;
  void Start() override;

 private:
  void ApplyStoredVolumes();
};

}  // namespace Waystrike
