#include "engine/scene/Action.hpp"

#include <optional>

#include "engine/base/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

/// The argument as the trace writes it: objects and components by their object's path.
std::optional<TraceValue> Traced(const Argument& argument) {
  switch (argument.kind) {
    case ArgumentKind::Int: return std::int64_t{argument.intValue};
    case ArgumentKind::Float: return double{argument.floatValue};
    case ArgumentKind::Bool: return argument.boolValue;
    case ArgumentKind::Text: return std::string(argument.text);
    case ArgumentKind::Object:
      if (argument.object != nullptr) return KeyedPath(*argument.object);
      break;
    case ArgumentKind::Component:
      if (argument.component != nullptr) return KeyedPath(argument.component->GetObject());
      break;
    case ArgumentKind::None:
    case ArgumentKind::Hit: break;
  }
  return std::nullopt;
}

}  // namespace

void SendAction(Object& target, std::string_view call, const Argument& argument) {
  SendAction(target, call, MessageId(call), argument);
}

void SendAction(Object& target, std::string_view call, MessageId id, const Argument& argument) {
  if (const World& world = target.GetWorld(); world.Tracing()) {
    TraceFields fields = {{"target", KeyedPath(target)}, {"call", std::string(call)}};
    if (std::optional<TraceValue> value = Traced(argument)) fields.emplace_back("arg", std::move(*value));
    world.Trace("action sent", fields);
  }
  if (id) {
    SendMessage(target, id, argument, Delivery::ReceiverRequired);
  } else {
    SendMessage(target, MessageName(call), argument, Delivery::ReceiverRequired);  // reports the name
  }
}

void Action::Invoke() const {
  Object* object = target.Get();
  if (object == nullptr) {
    Log::Error("action \"{}\" has no target (unset or destroyed)", call);
    return;
  }
  SendAction(*object, call, argument.View());
}

void InvokeAll(const std::vector<Action>& actions) {
  // A receiver may change the list (and so move its actions): walk by index over the count at
  // the start, and send from a copy so that an argument's text stays put while it is read.
  const std::size_t count = actions.size();
  for (std::size_t i = 0; i < count && i < actions.size(); ++i) {
    const Action action = actions[i];
    action.Invoke();
  }
}

}  // namespace Waystrike::Engine
