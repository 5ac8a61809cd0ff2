/*
 * Brackets a demo between two scene loads, with one flag that turns away a second start or a stray
 * end.
 */
#include "engine/services/AttractPlay.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/PointerDevices.hpp"

namespace Waystrike::Engine {

bool AttractPlay::Start(std::string_view demoScene, std::string_view menuScene) {
  if (!playerPresent_ || playing_) return false;
  playing_ = true;
  ++demos_;
  // Copied because the caller's view may not outlive this call, while End() needs the name later.
  menuScene_ = std::string(menuScene);
  Log::Information("attract mode: a demo of \"{}\"", demoScene);
  world_.LoadScene(demoScene);
  return true;
}

bool AttractPlay::InputSeen(World& world) {
  const PointerDevices* guns = world.FindExtension<PointerDevices>();
  return world.GetInput().DeviceUsed() || (guns != nullptr && !guns->Pulls().empty());
}

void AttractPlay::End() {
  // Without a running demo, menuScene_ may be empty or left from an earlier one.
  if (!playing_) return;
  playing_ = false;
  world_.LoadScene(menuScene_);
}

}  // namespace Waystrike::Engine
