// Fields of a damage area.
#include "types/DamageArea.hpp"

#include "engine/physics/Collider.hpp"

namespace Waystrike::Types {

// Describes the record's four fields to the builder in one chain, where each Note belongs to the
// field named just before it, so move the two together.
void DamageArea::DescribeRecord(Engine::RecordBuilder<DamageArea>& record) {
  record.WAYSTRIKE_FIELD(hitArea)
      .WAYSTRIKE_FIELD(damageMultiplier)
      .Note({"Factor on a shot's damage here: 0 none, 1 full, 2 double", "", 0})
      .WAYSTRIKE_FIELD(damageEffect)
      .WAYSTRIKE_FIELD(bonusMultiplier)
      .Note({"Factor on the kill bonus when the last strike is here", "", 0});
}

}  // namespace Waystrike::Types
