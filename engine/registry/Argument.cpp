/*
 * Names argument kinds, checks a kind against a parameter's type name, and turns a stored argument
 * into one for sending.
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

bool ArgumentFits(ArgumentKind kind, std::string_view parameter) {
  if (parameter.empty()) return kind == ArgumentKind::None;
  if (parameter == "int" || parameter == "float") return kind == ArgumentKind::Int || kind == ArgumentKind::Float;
  if (parameter == "bool") return kind == ArgumentKind::Bool;
  if (parameter == "text") return kind == ArgumentKind::Text;
  if (parameter == "ray hit") return false;
  // Any other name is taken for an object or component type; which type is not checked here, and a
  // Component kind does not fit.
  return kind == ArgumentKind::Object;
}

// The view borrows the text, so it must not outlive this stored argument or a change to its text.
Argument StoredArgument::View() const {
  switch (kind) {
    case ArgumentKind::Int: return Argument::Int(intValue);
    case ArgumentKind::Float: return Argument::Float(floatValue);
    case ArgumentKind::Bool: return Argument::Bool(boolValue);
    case ArgumentKind::Text: return Argument::Text(text);
    case ArgumentKind::Object: return Argument::ObjectRef(object.Get());
    // None, Hit and Component all come out as an empty argument.
    default: return {};
  }
}

}  // namespace Waystrike::Engine
