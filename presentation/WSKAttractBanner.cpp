/*
 * Shows or hides the banner once at start, depending on whether attract mode is playing, then
 * checks each frame for input that ends it.
 */
#include "presentation/WSKAttractBanner.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/AttractPlay.hpp"

namespace Waystrike {

using namespace Engine;

void WSKAttractBanner::Describe(TypeBuilder<WSKAttractBanner>& type) { type.WAYSTRIKE_FIELD(banner); }
WAYSTRIKE_REGISTER(WSKAttractBanner)

void WSKAttractBanner::Start() {
  if (Object* shown = banner.Get()) shown->SetActive(GetWorld().Extension<AttractPlay>().Playing());
}

void WSKAttractBanner::OnFrame() {
  AttractPlay& attract = GetWorld().Extension<AttractPlay>();
  // Playing() is tested first, so input during ordinary play ends nothing.
  if (attract.Playing() && AttractPlay::InputSeen(GetWorld())) attract.End();
}

}  // namespace Waystrike
