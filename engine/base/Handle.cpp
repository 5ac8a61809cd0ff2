#include "engine/base/Handle.hpp"

#include <vector>

namespace Waystrike::Engine {
namespace {

struct Table {
  std::vector<HandleTable::Slot> slots{HandleTable::Slot{}};  // slot 0 stays empty so that index 0 never resolves
  std::vector<std::uint32_t> free;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

Handle HandleTable::Acquire(void* target) {
  Table& table = GetTable();
  std::uint32_t index = 0;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back({});
    slots_ = table.slots.data();
    count_ = static_cast<std::uint32_t>(table.slots.size());
  }
  table.slots[index].target = target;
  return {index, table.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  if (Resolve(handle) == nullptr) return;
  Slot& slot = slots_[handle.index];
  slot.target = nullptr;
  // Generation 0 is reserved for "unset"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  GetTable().free.push_back(handle.index);
}

}  // namespace Waystrike::Engine
