#include "engine/base/Handle.hpp"

#include <vector>

namespace Waystrike::Engine {
namespace {

struct Slot {
  void* target = nullptr;
  std::uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that index 0 never resolves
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
  }
  table.slots[index].target = target;
  return {index, table.slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  Table& table = GetTable();
  if (Resolve(handle) == nullptr) return;
  Slot& slot = table.slots[handle.index];
  slot.target = nullptr;
  // Generation 0 is reserved for "unset"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  table.free.push_back(handle.index);
}

void* HandleTable::Resolve(Handle handle) {
  const Table& table = GetTable();
  if (handle.generation == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

}  // namespace Waystrike::Engine
