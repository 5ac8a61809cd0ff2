// Stepping a world by whole frames, the way every scenario fixture runs its scene.
#pragma once

#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

/// Steps `world` `count` frames of `frameTime` seconds each.
inline void StepFrames(Engine::World& world, int count, float frameTime) {
  for (int i = 0; i < count; ++i) world.Step(frameTime);
}

}  // namespace Waystrike::Testing
