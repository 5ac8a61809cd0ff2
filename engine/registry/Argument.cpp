/*
 * Turns argument kinds into words and stored arguments into the borrowed form that is sent.
 */
#include "engine/registry/Argument.hpp"

namespace Waystrike::Engine {

std::string_view ToString(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "missing";
    case ArgumentKind::Int: return "int";
    case ArgumentKind::Float: return "float";
    case ArgumentKind::Bool: return "bool";
    case ArgumentKind::Text: return "text";
    case ArgumentKind::Hit: return "ray hit";
    case ArgumentKind::Object: return "Object";
    case ArgumentKind::Component: return "component";
  }
  return "unknown";
}

// The text in the result points into this stored argument, so the view must not outlive it.
Argument StoredArgument::View() const {
  switch (kind) {
    case ArgumentKind::Int: return Argument::Int(intValue);
    case ArgumentKind::Float: return Argument::Float(floatValue);
    case ArgumentKind::Bool: return Argument::Bool(boolValue);
    case ArgumentKind::Text: return Argument::Text(text);
    case ArgumentKind::Object: return Argument::ObjectRef(object.Get());
    // Hit and Component have no stored form, so they come out as None.
    default: return {};
  }
}

}  // namespace Waystrike::Engine
