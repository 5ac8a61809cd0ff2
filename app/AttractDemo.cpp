/*
 * Once a frame, gives each newly started demo a fresh bot and lets it act until a device is used
 * or the end screen has stood long enough.
 */
#include "app/AttractDemo.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/AttractPlay.hpp"

namespace Waystrike::App {

using namespace Engine;

AttractDemo::AttractDemo(World& world, std::uint64_t seed) : world_(world), seed_(seed) {
  world.Extension<AttractPlay>().SetPlayerPresent(true);
}

void AttractDemo::AfterFrame(float frameTime) {
  AttractPlay& attract = world_.Extension<AttractPlay>();
  if (!attract.Playing()) {
    bot_.reset();
    return;
  }
  if (!bot_ || demo_ != attract.Demos()) {
    demo_ = attract.Demos();
    // The demo number shifts the seed: from seed 5, demo 2 plays with seed 7, at full skill.
    bot_.emplace(BotOptions{seed_ + static_cast<std::uint64_t>(demo_), 1});
    endShown_ = 0;
    return;  // the demo level loads at the end of the frame that started it
  }
  endShown_ = Bot::GameDecided(world_) ? endShown_ + frameTime : 0;
  if (AttractPlay::InputSeen(world_) || endShown_ >= kEndScreenSeconds) {
    attract.End();
    bot_.reset();
    return;
  }
  bot_->Act(world_, frameTime);
}

}  // namespace Waystrike::App
