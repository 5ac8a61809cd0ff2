/*
 * Turns operation names into small integer ids and delivers messages by id to an object's
 * components. Both by-name sends look the text up first, then share the by-id delivery path.
 * Interning is what adds a name to the table, so a send by text that was never interned reaches no
 * one. Each public send adds up its receivers before deciding whether to report that none was
 * found.
 */
#include "engine/message/Message.hpp"

#include <deque>
#include <unordered_map>

#include "engine/message/Registry.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Log.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {
namespace {

struct TransparentHash {
  using is_transparent = void;
  // Hashes string and string_view alike, so a lookup by view builds no temporary string.
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Names {
  // Slot 0 is taken by the empty string, so the first interned name gets id 1 and 0 can mean "no
  // id".
  std::deque<std::string> byId{std::string()};  // deque: views into it stay valid as it grows
  std::unordered_map<std::string, std::uint32_t, TransparentHash, std::equal_to<>> ids;
};

Names& GetNames() {
  static Names names;
  return names;
}

int Deliver(Object& target, MessageId name, const Argument& argument) {
  if (!target.ActiveInHierarchy()) return 0;
  int receivers = 0;
  // Receivers may add components; index so that the loop survives it.
  for (std::size_t i = 0; i < target.Components().size(); ++i) {
    Component& component = *target.Components()[i];
    const OperationInfo* operation = component.Type().FindOperation(name);
    if (operation == nullptr) continue;
    std::string why;
    if (operation->invoke(component, argument, why)) {
      ++receivers;
    } else {
      // A refused argument is not counted: if the sole receiver refuses, ReceiverRequired logs a
      // second error.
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

MessageId::MessageId(std::string_view name) {
  const Names& names = GetNames();
  auto found = names.ids.find(name);
  if (found != names.ids.end()) value_ = found->second;
}

MessageId MessageId::Intern(std::string_view name) {
  MessageId id(name);
  if (id) return id;
  Names& names = GetNames();
  // Take the size before appending: it is the index the new name will occupy.
  id.value_ = static_cast<std::uint32_t>(names.byId.size());
  names.byId.emplace_back(name);
  names.ids.emplace(names.byId.back(), id.value_);
  return id;
}

std::string_view MessageId::Name() const { return GetNames().byId[value_]; }

int SendMessage(Object& target, MessageName name, const Argument& argument, Delivery delivery) {
  const MessageId id(name.text);
  const int receivers = id ? Deliver(target, id, argument) : 0;
  // Reports the caller's text, since an empty id would print as an empty name.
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
    for (Object* object = &target; object != nullptr; object = object->Parent()) {
      // An inactive object adds 0, and the walk still continues to its parent.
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
