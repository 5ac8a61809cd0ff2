/*
 * Turns the loosely typed argument of a message into the type an operation or routine expects. The
 * templates in the header pick one of these functions by parameter type; each returns success, or
 * fills in a reason that the caller can log. Only int and float convert into each other; an object
 * and its components can also stand in for one another.
 */
#include "engine/scene/TypeBuilder.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {
namespace Detail {

namespace {

// Always returns false, so a converter can report and fail in one statement.
bool Mismatch(const Argument& argument, std::string_view wanted, std::string& why) {
  why = fmt::format("a {} argument cannot be taken as {}", ToString(argument.kind), wanted);
  return false;
}

}  // namespace

bool ConvertToInt(const Argument& argument, int& out, std::string& why) {
  switch (argument.kind) {
    case ArgumentKind::Int: out = argument.intValue; return true;
    case ArgumentKind::Float:
      // The limit is rounded to 2147483648 as a float. The largest float below it is 2147483520,
      // which still fits an int, so the conversion cannot overflow.
      if (!std::isfinite(argument.floatValue) || std::abs(argument.floatValue) >= 2147483647.5f) {
        return Mismatch(argument, "int (it is not finite or out of the int range)", why);
      }
      out = Math::RoundToInt(argument.floatValue);
      return true;
    default: return Mismatch(argument, "int", why);
  }
}

bool ConvertToFloat(const Argument& argument, float& out, std::string& why) {
  switch (argument.kind) {
    case ArgumentKind::Float: out = argument.floatValue; return true;
    // Whole numbers beyond 16777216 may lose precision: 16777217 arrives as 16777216.
    case ArgumentKind::Int: out = static_cast<float>(argument.intValue); return true;
    default: return Mismatch(argument, "float", why);
  }
}

bool ConvertToBool(const Argument& argument, bool& out, std::string& why) {
  if (argument.kind != ArgumentKind::Bool) return Mismatch(argument, "bool", why);
  out = argument.boolValue;
  return true;
}

bool ConvertToText(const Argument& argument, std::string_view& out, std::string& why) {
  if (argument.kind != ArgumentKind::Text) return Mismatch(argument, "text", why);
  // A view, not a copy: it must not outlive the text behind the argument.
  out = argument.text;
  return true;
}

bool ConvertToHit(const Argument& argument, RayHit& out, std::string& why) {
  if (argument.kind != ArgumentKind::Hit || argument.hit == nullptr) return Mismatch(argument, "ray hit", why);
  out = *argument.hit;
  return true;
}

// A null object or component is accepted and gives null; only a wrong kind of argument fails.
bool ConvertToObject(const Argument& argument, Object*& out, std::string& why) {
  switch (argument.kind) {
    case ArgumentKind::Object: out = argument.object; return true;
    case ArgumentKind::Component: out = argument.component ? &argument.component->GetObject() : nullptr; return true;
    default: return Mismatch(argument, "Object", why);
  }
}

// Null alone does not mean failure, because a null argument is a valid value; callers must read
// `ok`. An object argument yields its first matching component in component order, so with two
// matches the second is never chosen.
Component* FindComponentArgument(const Argument& argument, bool (*isInstance)(const Component&), bool& ok,
                                 std::string& why, std::string_view wanted) {
  ok = true;
  if (argument.kind == ArgumentKind::Component) {
    if (argument.component == nullptr) return nullptr;
    if (isInstance(*argument.component)) return argument.component;
    ok = false;
    why = fmt::format("a {} cannot be taken as {}", argument.component->Type().name, wanted);
    return nullptr;
  }
  if (argument.kind == ArgumentKind::Object) {
    if (argument.object == nullptr) return nullptr;
    for (Component* component : argument.object->Components()) {
      if (isInstance(*component)) return component;
    }
    ok = false;
    why = fmt::format("object \"{}\" has no {}", argument.object->Path(), wanted);
    return nullptr;
  }
  ok = false;
  Mismatch(argument, wanted, why);
  return nullptr;
}

}  // namespace Detail
}  // namespace Waystrike::Engine
