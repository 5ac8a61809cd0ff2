// Fields of a damage area.
#include "types/DamageArea.hpp"

#include "engine/physics/Collider.hpp"

namespace Waystrike::Types {

void DamageArea::DescribeRecord(Engine::RecordBuilder<DamageArea>& record) {
  record.Field("hitArea", &DamageArea::hitArea)
      .Field("damageMultiplier", &DamageArea::damageMultiplier)
      .Field("damageEffect", &DamageArea::damageEffect)
      .Field("bonusMultiplier", &DamageArea::bonusMultiplier);
}

}  // namespace Waystrike::Types
