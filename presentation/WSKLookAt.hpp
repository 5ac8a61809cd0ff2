// Keeps an object turned toward the main camera (signs, flat pictures, health bars).
#pragma once

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKLookAt : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKLookAt, Engine::Component);

  /// The main camera, shared by every instance; looked up again once it is gone.
  static inline Engine::Ref<Engine::Object> targetCamera;

  void Start() override;
  void OnFrame() override;

 private:
  void TurnToCamera();
};

}  // namespace Waystrike
