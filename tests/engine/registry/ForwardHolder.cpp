// Registration of the holder: this file sees ForwardTarget only as a declaration.
#include "tests/engine/registry/ForwardHolder.hpp"

namespace Waystrike::Testing {

void ForwardSlot::DescribeRecord(Engine::RecordBuilder<ForwardSlot>& record) {
  record.WAYSTRIKE_FIELD(target).WAYSTRIKE_FIELD(delay);
}

void ForwardHolder::Describe(Engine::TypeBuilder<ForwardHolder>& type) {
  type.WAYSTRIKE_FIELD(target).WAYSTRIKE_FIELD(targets).WAYSTRIKE_FIELD(slots);
}
WAYSTRIKE_REGISTER(ForwardHolder)

}  // namespace Waystrike::Testing
