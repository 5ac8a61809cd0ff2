#include "engine/scene/Component.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

Component::~Component() { HandleTable::Release(handle_); }

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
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
