#include "engine/scene/Action.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/Message.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

void Action::Invoke() const {
  Object* object = target.Get();
  if (object == nullptr) {
    Log::Error("action \"{}\" has no target (unset or destroyed)", call);
    return;
  }
  SendMessage(*object, MessageName(call), argument.View(), Delivery::ReceiverRequired);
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
