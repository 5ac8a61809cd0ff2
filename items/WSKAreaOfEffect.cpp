// Area damage on what enters a trigger.
#include "items/WSKAreaOfEffect.hpp"

#include <climits>

#include "engine/physics/Collider.hpp"
#include "engine/scene/World.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKDestroyable.hpp"

namespace Waystrike {

using namespace Engine;

void WSKAreaOfEffect::Describe(TypeBuilder<WSKAreaOfEffect>& type) {
  type.WAYSTRIKE_FIELD(damage).WAYSTRIKE_FIELD(hitEffect);
}
WAYSTRIKE_REGISTER(WSKAreaOfEffect)

void WSKAreaOfEffect::Start() {
  const World& world = GetWorld();
  if (!playerObject) playerObject = world.FindFirst<WSKPlayer>();
  GameControl::Of(gameController, world);
}

void WSKAreaOfEffect::OnTriggerEnter(Collider& other) {
  auto* destroyable = other.GetObject().GetComponent<WSKDestroyable>();
  // A negative damage heals; the least one, whose negation is no whole number, heals the most there is.
  if (destroyable != nullptr) destroyable->ChangeHealth(damage == INT_MIN ? INT_MAX : -damage);
}

}  // namespace Waystrike
