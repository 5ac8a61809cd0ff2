// Named messages between objects: every component of a switched-on object that registered
// the operation receives it, in component order. Sending never allocates.
#pragma once

#include <string_view>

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

}  // namespace Waystrike::Engine
