// The throw of a thrown object.
#include "items/WSKThrow.hpp"

#include "engine/physics/RigidBody.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike {

using namespace Engine;

// Describes the throw's fields and operation to the engine, with a rule that reports a missing
// rigid body; the push itself comes at start if `throwAtStart` is set, or through the operation.
void WSKThrow::Describe(TypeBuilder<WSKThrow>& type) {
  type.WAYSTRIKE_FIELD(throwPower)
      .WAYSTRIKE_FIELD(throwAtStart)
      .WAYSTRIKE_OPERATION(Throw)
      .Rule([](const WSKThrow& thrower, RuleReport& report) {
        if (thrower.GetObject().GetComponent<RigidBody>() == nullptr) {
          report.Add("", "needs a RigidBody on the same object: the throw pushes that body");
        }
      });
}
WAYSTRIKE_REGISTER(WSKThrow)

void WSKThrow::Start() {
  if (throwAtStart) Throw();
}

void WSKThrow::Throw() {
  // The body is looked up on each call, so none is kept that could go stale between throws.
  if (auto* body = GetObject().GetComponent<RigidBody>()) body->AddForce(throwPower);
}

}  // namespace Waystrike
