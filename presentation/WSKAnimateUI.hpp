// An interface element's intro animation driven by real time, so that it plays through while
// the game is paused. The intro is the default clip of the clip player on the same object.
#pragma once

#include "engine/anim/AnimationClip.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class ClipPlayer;
}

namespace Waystrike {

class WSKAnimateUI : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKAnimateUI, Engine::Component);

  // Real seconds since the program started.
  float currentTime = 0;   ///< at the last update
  float previousTime = 0;  ///< at the update before
  float deltaTime = 0;     ///< between the last two updates
  Engine::AssetRef<Engine::AnimationClip> introAnimation;
  Engine::Ref<Engine::ClipPlayer> animationObject;  ///< this object's clip player
  float animationTime = 0;  ///< position in the intro, seconds
  bool isAnimating = false;
  bool playOnEnabled = true;

  void OnCreated() override;
  void OnSwitchedOn() override;
  void OnFrame() override;

  /// Plays the intro from its start.
  void PlayAnimation();

 private:
  /// Shows the intro's pose at `seconds`; false without a player that holds the intro.
  bool ShowPose(float seconds) const;
};

}  // namespace Waystrike
