// Fields of a damage area.
#include "types/DamageArea.hpp"

#include "engine/physics/Collider.hpp"

namespace Waystrike::Types {

void DamageArea::DescribeRecord(Engine::RecordBuilder<DamageArea>& record) {
  record.WAYSTRIKE_FIELD(hitArea)
      .WAYSTRIKE_FIELD(damageMultiplier)
      .WAYSTRIKE_FIELD(damageEffect)
      .WAYSTRIKE_FIELD(bonusMultiplier);
}

}  // namespace Waystrike::Types
