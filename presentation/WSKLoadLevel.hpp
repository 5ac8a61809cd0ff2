// The menu buttons that leave the current screen: load a scene, restart it, open a web address
// (each after a sound and a delay, with the time scale back at 1) or quit. Loading, restarting
// and quitting ask the advert controller for an interstitial first.
#pragma once

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKLoadLevel : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKLoadLevel, Engine::Component);

  // The delayed steps, called by name after `loadDelay`.
  static constexpr Engine::MessageName kExecuteLoadURL{"ExecuteLoadURL"};
  static constexpr Engine::MessageName kExecuteLoadLevel{"ExecuteLoadLevel"};
  static constexpr Engine::MessageName kExecuteRestartLevel{"ExecuteRestartLevel"};

  float loadDelay = 1;  ///< scaled seconds between the press and the load or the address
  std::string urlName;
  std::string levelName;
  Engine::Ref<Engine::Object> transition;  ///< kept as level data; nothing shows it
  Engine::AssetRef<Engine::AudioClip> soundLoad;
  std::string soundSourceTag = "Sound";
  /// Whose audio source plays `soundLoad`; found by tag at start unless assigned.
  Engine::Ref<Engine::Object> soundSource;

  void Start() override;

  void LoadURL();
  void LoadLevel();
  void RestartLevel();
  void Quit();

 private:
  void ExecuteLoadURL();
  void ExecuteLoadLevel();
  void ExecuteRestartLevel();
  void PlayLoadSound() const;
  static void RequestAdvert();
};

}  // namespace Waystrike
