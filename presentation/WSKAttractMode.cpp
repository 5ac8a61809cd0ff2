// Counts real time, so a menu opened at time scale 0 (from a paused level) still starts its demo.
#include "presentation/WSKAttractMode.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/AttractPlay.hpp"

namespace Waystrike {

using namespace Engine;

void WSKAttractMode::Describe(TypeBuilder<WSKAttractMode>& type) {
  type.WAYSTRIKE_FIELD(attractDelay).WAYSTRIKE_FIELD(demoLevelName);
}
WAYSTRIKE_REGISTER(WSKAttractMode)

void WSKAttractMode::OnFrame() {
  World& world = GetWorld();
  if (AttractPlay::InputSeen(world)) {
    idleSeconds_ = 0;
    return;
  }
  idleSeconds_ += world.GetTime().UnscaledDeltaTime();
  if (idleSeconds_ < attractDelay) return;
  idleSeconds_ = 0;
  world.Extension<AttractPlay>().Start(demoLevelName, world.ActiveSceneName());
}

}  // namespace Waystrike
