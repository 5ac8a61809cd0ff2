// Designer-bound actions: a target object, an operation name and an optional argument,
// invoked as a message (a waypoint's actions, a button's click list, animation events).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/registry/Argument.hpp"
#include "engine/registry/MessageId.hpp"

namespace Waystrike::Engine {

struct Action {
  Ref<Object> target;
  std::string call;
  StoredArgument argument;

  /// Sends `call` to the target with the argument; a target that is gone or a call that
  /// reaches no receiver is logged as an error.
  void Invoke() const;
};

void InvokeAll(const std::vector<Action>& actions);

/// Sends the message of a designer-bound action (a receiver is required) and traces it first as
/// "action sent" with its target, call and argument; the actions and animation events use it.
void SendAction(Object& target, std::string_view call, const Argument& argument);
/// The same with the call's id resolved once by the sender (an empty id: nothing registered it).
void SendAction(Object& target, std::string_view call, MessageId id, const Argument& argument);

}  // namespace Waystrike::Engine
