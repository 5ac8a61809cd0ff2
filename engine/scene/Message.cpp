/*
 * Looks up a message's operation on each component of an object and invokes it, counting the
 * components that took the argument. The overloads taking text make an id first. The upward form
 * repeats the same delivery along the parents and adds up the counts, so a missing receiver is
 * judged once for the whole send.
 */
#include "engine/scene/Message.hpp"

#include "engine/base/Log.hpp"
#include "engine/registry/Registry.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {
namespace {

int Deliver(Object& target, MessageId name, const Argument& argument) {
  // Tested once, before the loop: a receiver that switches the object off does not stop the
  // components after it.
  if (!target.ActiveInHierarchy()) return 0;
  int receivers = 0;
  // Receivers may add components; index so that the loop survives it.
  for (std::size_t i = 0; i < target.Components().size(); ++i) {
    Component& component = *target.Components()[i];
    const OperationInfo* operation = component.Type().FindOperation(name);
    if (operation == nullptr) continue;
    std::string why;
    // A refused argument is logged but not counted, so a required message that is refused
    // everywhere also logs the missing receiver.
    if (operation->invoke(component, argument, why)) {
      ++receivers;
    } else {
      Log::Error("message \"{}\" skipped {} on \"{}\": {}", name.Name(), component.Type().name, target.Path(), why);
    }
  }
  return receivers;
}

void ReportMissing(Object& target, std::string_view name, Delivery delivery, int receivers) {
  if (delivery == Delivery::ReceiverRequired && receivers == 0) {
    Log::Error("message \"{}\" to \"{}\" has no receiver", name, target.Path());
  }
}

}  // namespace

int SendMessage(Object& target, MessageName name, const Argument& argument, Delivery delivery) {
  const MessageId id(name.text);
  // A name without a valid id reaches no one, yet still goes through the report below.
  const int receivers = id ? Deliver(target, id, argument) : 0;
  ReportMissing(target, name.text, delivery, receivers);
  return receivers;
}

int SendMessage(Object& target, MessageId name, const Argument& argument, Delivery delivery) {
  const int receivers = name ? Deliver(target, name, argument) : 0;
  ReportMissing(target, name.Name(), delivery, receivers);
  return receivers;
}

int SendMessageUpwards(Object& target, MessageId name, const Argument& argument, Delivery delivery) {
  int receivers = 0;
  if (name) {
    // The parent is read after delivery, so a receiver that moves the object changes the rest of
    // the walk.
    for (Object* object = &target; object != nullptr; object = object->Parent()) {
      receivers += Deliver(*object, name, argument);
    }
  }
  ReportMissing(target, name.Name(), delivery, receivers);
  return receivers;
}

int SendMessageUpwards(Object& target, MessageName name, const Argument& argument, Delivery delivery) {
  const MessageId id(name.text);
  if (!id) {
    ReportMissing(target, name.text, delivery, 0);
    return 0;
  }
  return SendMessageUpwards(target, id, argument, delivery);
}

}  // namespace Waystrike::Engine
