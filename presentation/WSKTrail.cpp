// Puffs left behind as game time passes: none while paused, fewer in slow motion.
#include "presentation/WSKTrail.hpp"

#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

void WSKTrail::Describe(TypeBuilder<WSKTrail>& type) {
  type.WAYSTRIKE_FIELD(puff).WAYSTRIKE_FIELD(interval).WAYSTRIKE_FIELD(startDelay).Rule([](const WSKTrail& trail, RuleReport& report) {
    if (!trail.puff) report.AddNote("puff", "no puff: the trail leaves nothing");
    if (trail.interval <= 0) report.Add("interval", "must be above 0 seconds");
  });
}
WAYSTRIKE_REGISTER(WSKTrail)

void WSKTrail::OnFrame() {
  const Object* template_ = puff.Get();
  if (template_ == nullptr || interval <= 0) return;
  const float deltaTime = GetWorld().GetTime().DeltaTime();
  age_ += deltaTime;
  // Until the delay is over sincePuff_ stays at 0, so the first interval is counted from the end
  // of the delay, not from the throw.
  if (age_ < startDelay) return;
  sincePuff_ += deltaTime;
  // Puffs fall on whole frames: with an interval of 0.05 and frames of 0.02 seconds the sum runs
  // 0.02, 0.04, 0.06, so each third frame leaves one.
  if (sincePuff_ < interval) return;
  sincePuff_ = 0;
  const Object& here = GetObject();
  GetWorld().Instantiate(*template_, here.Position(), here.Rotation());
}

}  // namespace Waystrike
