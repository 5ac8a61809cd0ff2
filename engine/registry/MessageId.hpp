// Interned operation names: the registry keys operations by them, messages are sent by them.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace Waystrike::Engine {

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

}  // namespace Waystrike::Engine
