// Message and routine names as typed constants. Game code declares each name it sends or
// starts once and uses that constant both where the receiver registers it and at every send,
// so a misspelt name is a compile error instead of a send that silently reaches no one.
#pragma once

#include <string_view>

namespace Waystrike::Engine {

/// The name of an operation callable by message. Explicit, so that a bare string literal never
/// becomes a message name by accident; names read from level data are wrapped where they are read.
struct MessageName {
  constexpr MessageName() = default;
  constexpr explicit MessageName(std::string_view name) : text(name) {}
  std::string_view text;
};

/// A message that code sends, declared once with the type of its one argument (`void` for none):
/// `Message<float> ChangeHealth{"ChangeHealth"}`. Senders (`SendMessage`) and receivers
/// (`TypeBuilder::Operation`) take it in place of a bare name, and each checks at compile time
/// that its value or parameter is of that type. The level loader checks a level's calls against
/// the receiver's registration, which records the declared type.
template <class A = void>
struct Message {
  using ArgumentType = A;
  constexpr explicit Message(std::string_view text) : name(text) {}
  MessageName name;
};

/// The name of a routine that can be started and stopped by name.
struct RoutineName {
  constexpr RoutineName() = default;
  constexpr explicit RoutineName(std::string_view name) : text(name) {}
  std::string_view text;
};

}  // namespace Waystrike::Engine
