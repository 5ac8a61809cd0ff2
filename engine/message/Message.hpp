// Named messages between objects: every component of a switched-on object that registered
// the operation receives it, in component order. Sending never allocates.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/message/Argument.hpp"
#include "engine/message/Name.hpp"

namespace Waystrike::Engine {

class Object;

/// An interned operation name; resolve once, send many times.
class MessageId {
 public:
  MessageId() = default;
  /// The id of a registered name, or an empty id when nothing registered it.
  explicit MessageId(std::string_view name);
  static MessageId Intern(std::string_view name);
  std::uint32_t Value() const { return value_; }
  std::string_view Name() const;
  explicit operator bool() const { return value_ != 0; }
  bool operator==(const MessageId&) const = default;
  auto operator<=>(const MessageId&) const = default;

 private:
  std::uint32_t value_ = 0;
};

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

}  // namespace Waystrike::Engine
