// Timed removal through the engine's delayed destroy.
#include "presentation/WSKRemoveAfterTime.hpp"

#include "engine/scene/World.hpp"

namespace Waystrike {

using namespace Engine;

void WSKRemoveAfterTime::Describe(TypeBuilder<WSKRemoveAfterTime>& type) { type.WAYSTRIKE_FIELD(removeAfterTime); }
WAYSTRIKE_REGISTER(WSKRemoveAfterTime)

void WSKRemoveAfterTime::Start() { GetWorld().Destroy(GetObject(), removeAfterTime); }

}  // namespace Waystrike
