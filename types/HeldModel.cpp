// Fields of a held model.
#include "types/HeldModel.hpp"

#include "engine/scene/Object.hpp"

namespace Waystrike::Types {

void HeldModel::DescribeRecord(Engine::RecordBuilder<HeldModel>& record) {
  record.WAYSTRIKE_FIELD(weapon).WAYSTRIKE_FIELD(model);
}

}  // namespace Waystrike::Types
