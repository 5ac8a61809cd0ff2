// Size-class free lists for JSON values: a slot is carved from its class's latest block and
// goes back to the front of its class's list.
#include "engine/files/JsonPool.hpp"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#include "engine/base/Pools.hpp"

namespace Waystrike::Engine::JsonPool {

namespace {

constexpr std::size_t kGrain = 16;    // the heap's alignment: every size class keeps it
constexpr std::size_t kClasses = 64;  // sizes up to 1 KiB are pooled (an object of 21 members); larger go to the heap
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

/// One thread's free lists. A slot freed on another thread joins that thread's
/// lists: blocks are never given back, so a slot stays valid wherever it is
/// listed.
struct Lists {
  std::array<FreeSlot*, kClasses> free{};
  std::array<char*, kClasses> fresh{};  // the unused rest of each class's latest block
  std::array<char*, kClasses> freshEnd{};
};

thread_local Lists lists;

/// Every block, so that they stay reachable (a leak checker sees pooled memory,
/// not lost memory).
std::vector<void*>& Blocks() {
  static std::vector<void*> blocks;
  return blocks;
}
std::mutex blocksMutex;

char* NewBlock() {
  void* block = ::operator new(kBlockBytes);
  const std::lock_guard lock(blocksMutex);
  Blocks().push_back(block);
  return static_cast<char*>(block);
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t bytes) {
  if (!kPools || bytes == 0 || bytes > kGrain * kClasses) return ::operator new(bytes);
  const std::size_t sizeClass = ClassOf(bytes);
  if (FreeSlot* slot = lists.free[sizeClass]) {
    lists.free[sizeClass] = slot->next;
    return slot;
  }
  const std::size_t slotBytes = (sizeClass + 1) * kGrain;
  if (lists.freshEnd[sizeClass] - lists.fresh[sizeClass] < static_cast<std::ptrdiff_t>(slotBytes)) {
    lists.fresh[sizeClass] = NewBlock();
    lists.freshEnd[sizeClass] = lists.fresh[sizeClass] + kBlockBytes;
  }
  void* slot = lists.fresh[sizeClass];
  lists.fresh[sizeClass] += slotBytes;
  return slot;
}

void Free(void* memory, std::size_t bytes) noexcept {
  if (!kPools || bytes == 0 || bytes > kGrain * kClasses) {
    ::operator delete(memory);
    return;
  }
  const std::size_t sizeClass = ClassOf(bytes);
  auto* slot = static_cast<FreeSlot*>(memory);
  slot->next = lists.free[sizeClass];
  lists.free[sizeClass] = slot;
}

}  // namespace Waystrike::Engine::JsonPool
