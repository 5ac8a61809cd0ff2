// The demo's window tests start from the same world: the demo's content, seeded alike.
#pragma once

#include "engine/files/ContentFolder.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {

inline void OpenDemoContent(Engine::World& world) {
  world.GetRandom().Seed(1);
  world.SetSceneSource(Engine::MakeSceneSource(DemoContentFolder()));
}

}  // namespace Waystrike::Testing
