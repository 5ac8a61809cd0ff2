#include "engine/message/Action.hpp"

#include "engine/message/Message.hpp"
#include "engine/scene/Log.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

void Action::Invoke() const {
  Object* object = target.Get();
  if (object == nullptr) {
    Log::Error("action \"{}\" has no target (unset or destroyed)", call);
    return;
  }
  SendMessage(*object, call, argument.View(), Delivery::ReceiverRequired);
}

void InvokeAll(const std::vector<Action>& actions) {
  // An action may change the list's owner; walk by index over the count at the start.
  const std::size_t count = actions.size();
  for (std::size_t i = 0; i < count && i < actions.size(); ++i) actions[i].Invoke();
}

}  // namespace Waystrike::Engine
