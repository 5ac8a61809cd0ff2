// The one argument a named message or designer-bound action may carry.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Engine {

class Object;
class Component;
class Collider;

/// The first collider struck by a ray or line cast.
struct RayHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
};

enum class ArgumentKind { None, Int, Float, Bool, Text, Hit, Object, Component };

std::string_view ToString(ArgumentKind kind);

/// Whether an argument that level data gives, of `kind` (None for none), suits a receiver's
/// parameter as the registry names it ("" for none, "int", "float", "bool", "text", "ray hit", or
/// the type of an object or component): a number suits either kind of number, an object an
/// object or component parameter, and a ray hit never comes from data.
bool ArgumentFits(ArgumentKind kind, std::string_view parameter);

/// A message argument that borrows what it names; it never allocates.
struct Argument {
  ArgumentKind kind = ArgumentKind::None;
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::string_view text;
  const RayHit* hit = nullptr;
  Object* object = nullptr;
  Component* component = nullptr;

  static Argument Int(int value) {
    Argument argument;
    argument.kind = ArgumentKind::Int;
    argument.intValue = value;
    return argument;
  }
  static Argument Float(float value) {
    Argument argument;
    argument.kind = ArgumentKind::Float;
    argument.floatValue = value;
    return argument;
  }
  static Argument Bool(bool value) {
    Argument argument;
    argument.kind = ArgumentKind::Bool;
    argument.boolValue = value;
    return argument;
  }
  static Argument Text(std::string_view value) {
    Argument argument;
    argument.kind = ArgumentKind::Text;
    argument.text = value;
    return argument;
  }
  static Argument Hit(const RayHit& value) {
    Argument argument;
    argument.kind = ArgumentKind::Hit;
    argument.hit = &value;
    return argument;
  }
  static Argument ObjectRef(Object* value) {
    Argument argument;
    argument.kind = ArgumentKind::Object;
    argument.object = value;
    return argument;
  }
  static Argument ComponentRef(Component* value) {
    Argument argument;
    argument.kind = ArgumentKind::Component;
    argument.component = value;
    return argument;
  }
};

/// An argument kept in level data (designer-bound actions): it owns its text and holds
/// objects weakly.
struct StoredArgument {
  ArgumentKind kind = ArgumentKind::None;  // None, Int, Float, Bool, Text or Object
  int intValue = 0;
  float floatValue = 0;
  bool boolValue = false;
  std::string text;
  Ref<Object> object;

  /// A view for sending; an object that is gone is sent as an unset object.
  Argument View() const;
};

}  // namespace Waystrike::Engine
