// Named messages between objects: every component of a switched-on object that registered
// the operation receives it, in component order. Sending never allocates.
#pragma once

#include <string_view>
#include <type_traits>

#include "engine/registry/Argument.hpp"
#include "engine/registry/MessageId.hpp"
#include "engine/registry/Name.hpp"

namespace Waystrike::Engine {

class Object;

enum class Delivery { Optional, ReceiverRequired };

/// Calls `name` on every component of `target` that registered it; returns how many got it.
/// A receiver whose parameter cannot take the argument is skipped with an error log; with
/// `ReceiverRequired`, reaching no one is logged as an error.
int SendMessage(Object& target, MessageName name, const Argument& argument = {},
                Delivery delivery = Delivery::Optional);
int SendMessage(Object& target, MessageId name, const Argument& argument = {},
                Delivery delivery = Delivery::Optional);
/// The same on `target` and then on each object above it.
int SendMessageUpwards(Object& target, MessageName name, const Argument& argument = {},
                       Delivery delivery = Delivery::Optional);
int SendMessageUpwards(Object& target, MessageId name, const Argument& argument = {},
                       Delivery delivery = Delivery::Optional);

namespace Detail {

/// A value may go as a message's declared argument `A`: a number or bool of exactly that type (no
/// silent change between whole and decimal numbers), anything else when it converts to `A` (a
/// derived component's pointer, null, a text literal).
template <class V, class A>
inline constexpr bool kSendsAs = std::is_arithmetic_v<A> ? std::is_same_v<std::remove_cvref_t<V>, A>
                                                         : std::is_convertible_v<const V&, A>;

template <class A>
Argument MessageArgument(const A& value) {
  if constexpr (std::is_same_v<A, int>) return Argument::Int(value);
  else if constexpr (std::is_same_v<A, float>) return Argument::Float(value);
  else if constexpr (std::is_same_v<A, bool>) return Argument::Bool(value);
  else if constexpr (std::is_same_v<A, std::string_view>) return Argument::Text(value);
  else if constexpr (std::is_same_v<A, RayHit>) return Argument::Hit(value);
  else if constexpr (std::is_same_v<A, Object*>) return Argument::ObjectRef(value);
  else return Argument::ComponentRef(value);
}

template <class A, class V>
Argument Checked(const V& value) {
  static_assert(!std::is_void_v<A>, "this message carries no argument: send it without a value");
  static_assert(kSendsAs<V, A>, "the message is sent with a value of another type than its declared argument");
  return MessageArgument<A>(value);
}

}  // namespace Detail

/// A declared message with its argument, of the declared type (checked at compile time).
template <class A, class V>
int SendMessage(Object& target, const Message<A>& message, const V& value, Delivery delivery = Delivery::Optional) {
  return SendMessage(target, message.name, Detail::Checked<A>(value), delivery);
}
template <class A, class V>
int SendMessageUpwards(Object& target, const Message<A>& message, const V& value,
                       Delivery delivery = Delivery::Optional) {
  return SendMessageUpwards(target, message.name, Detail::Checked<A>(value), delivery);
}
/// A declared message that carries no argument.
inline int SendMessage(Object& target, const Message<void>& message, Delivery delivery = Delivery::Optional) {
  return SendMessage(target, message.name, Argument{}, delivery);
}
inline int SendMessageUpwards(Object& target, const Message<void>& message, Delivery delivery = Delivery::Optional) {
  return SendMessageUpwards(target, message.name, Argument{}, delivery);
}

}  // namespace Waystrike::Engine
