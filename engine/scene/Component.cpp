#include "engine/scene/Component.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/base/Pools.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;  // components up to 1 KiB; larger ones use the heap
constexpr std::size_t kLine = 64;

/// Free blocks by size class, each block's first word linking to the next. A class that runs
/// dry doubles (at least 16 blocks) in one allocation, so that a population
/// that wavers around its size finds blocks ready. Single-threaded, like the rest of the engine;
/// blocks are never given back.
/// First in, first out: short-lived components that go in the order they came (projectiles)
/// take their blocks round in that order too, so that the per-frame list, which keeps creation
/// order, walks memory forward rather than scattered.
struct FreeBlock {
  FreeBlock* next;
};
struct SizeClass {
  FreeBlock* first = nullptr;
  FreeBlock* last = nullptr;
  std::size_t inUse = 0;

  void Append(FreeBlock* block) {
    block->next = nullptr;
    (first == nullptr ? first : last->next) = block;
    last = block;
  }
  FreeBlock* Take() {
    FreeBlock* block = first;
    first = block->next;
    return block;
  }
};
SizeClass sizeClasses[kClasses];

/// Blocks of more than a cache line take whole lines and start one, so that the fields a
/// component's frame reads (placed together by its class) span as few lines as they can.
std::size_t ClassOf(std::size_t size) {
  const std::size_t rounded = size <= kLine ? size : (size + kLine - 1) / kLine * kLine;
  return (rounded + kGranule - 1) / kGranule;
}

void Grow(SizeClass& sizeClass, std::size_t blockSize) {
  const std::size_t count = std::max<std::size_t>(16, sizeClass.inUse);
  auto* chunk = static_cast<unsigned char*>(::operator new(count * blockSize, std::align_val_t{kLine}));
  for (std::size_t i = 0; i < count; ++i) sizeClass.Append(reinterpret_cast<FreeBlock*>(chunk + i * blockSize));
}

}  // namespace

void* Component::operator new(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (!kPools || index >= kClasses) return ::operator new(size);
  SizeClass& sizeClass = sizeClasses[index];
  if (sizeClass.first == nullptr) Grow(sizeClass, index * kGranule);
  ++sizeClass.inUse;
  return sizeClass.Take();
}

void Component::operator delete(void* memory, std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (!kPools || index >= kClasses) {
    ::operator delete(memory);
    return;
  }
  SizeClass& sizeClass = sizeClasses[index];
  sizeClass.Append(static_cast<FreeBlock*>(memory));
  --sizeClass.inUse;
}

Component::~Component() { HandleTable::Release(handle_); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled && object_ != nullptr) GetWorld().frameList_.NoteSwitchOn();
  if (object_ == nullptr || !object_->IsLive() || !created_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    Lifecycle::SwitchOn(*this);
  } else {
    Lifecycle::SwitchOff(*this);
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ != nullptr && object_->ActiveInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine, RoutineName name) {
  return GetWorld().GetScheduler().Start(*this, std::move(routine), name.text);
}

RoutineId Component::StartRoutine(RoutineName routineName, const Argument& argument) {
  const std::string_view name = routineName.text;
  const RoutineInfo* info = type_->FindRoutine(name);
  if (info == nullptr) {
    Log::Error("routine \"{}\" is not registered on {} (object \"{}\")", name, type_->name, object_->Path());
    return {};
  }
  std::string why;
  Routine routine = info->make(*this, argument, why);
  if (!routine) {
    Log::Error("routine \"{}\" on \"{}\" not started: {}", name, object_->Path(), why);
    return {};
  }
  return StartRoutine(std::move(routine), routineName);
}

void Component::StopRoutine(RoutineName name) { GetWorld().GetScheduler().StopAll(*this, name.text); }

void Component::StopRoutine(RoutineId id) { GetWorld().GetScheduler().Stop(id); }

void Component::StopAllRoutines() { GetWorld().GetScheduler().StopAll(*this); }

void Component::Invoke(MessageName operationName, float delay) {
  const std::string_view name = operationName.text;
  const OperationInfo* operation = type_->FindOperation(name);
  if (operation == nullptr) {
    Log::Error("delayed call \"{}\" is not an operation of {} (object \"{}\")", name, type_->name, object_->Path());
    return;
  }
  if (!operation->parameter.empty()) {
    Log::Error("delayed call \"{}\" on \"{}\" needs an argument ({}); delayed calls take none", name,
               object_->Path(), operation->parameter);
    return;
  }
  GetWorld().GetScheduler().Invoke(*this, operation->id, delay);
}

}  // namespace Waystrike::Engine
