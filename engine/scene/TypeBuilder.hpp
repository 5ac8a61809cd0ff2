// How a component type describes itself: WAYSTRIKE_COMPONENT in the class, a `Describe` that
// lists its fields, operations, named routines and content rules on a TypeBuilder, and
// WAYSTRIKE_REGISTER in its source file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/registry/Name.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

/// The type info of a component type `T` that declared WAYSTRIKE_COMPONENT.
template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A field; its default is the member's initial value in a default-made component.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member);
  /// A note on the field registered last: what it does, its unit and range, for the schema and
  /// the overlay, `.WAYSTRIKE_FIELD(fireRate).Note({"Time between shots", "seconds", 0})`.
  TypeBuilder& Note(FieldNote note) {
    info_.fields.back().note = std::move(note);
    return *this;
  }
  /// An operation callable by name, with no or one parameter. `WAYSTRIKE_OPERATION(Method)`
  /// registers a method under its own name; a name that code sends uses its declared constant.
  template <class R, class... P>
  TypeBuilder& Operation(MessageName name, R (T::*method)(P...));
  /// The receiver of a declared message: its parameter must be of the message's argument type
  /// (or, for a decimal argument, a whole number, which takes it rounded), checked at compile
  /// time. Level files that call it are checked against the declared type.
  template <class A, class R, class... P>
  TypeBuilder& Operation(const Message<A>& message, R (T::*method)(P...));
  /// A routine startable by name, with no or one parameter.
  template <class... P>
  TypeBuilder& RoutineNamed(RoutineName name, Routine (T::*method)(P...));
  /// A content rule for the level checker.
  TypeBuilder& Rule(std::function<void(const T&, RuleReport&)> rule);

 private:
  TypeInfo& info_;
};

namespace Detail {

/// Converts a message argument to an operation's parameter type.
template <class P>
bool ConvertArgument(const Argument& argument, P& out, std::string& why);

template <class P>
std::string ParameterName() {
  using Plain = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<Plain, int>) return "int";
  else if constexpr (std::is_same_v<Plain, float>) return "float";
  else if constexpr (std::is_same_v<Plain, bool>) return "bool";
  else if constexpr (std::is_same_v<Plain, std::string_view> || std::is_same_v<Plain, std::string>) return "text";
  else if constexpr (std::is_same_v<Plain, RayHit>) return "ray hit";
  else if constexpr (std::is_same_v<Plain, Object*>) return "Object";
  else return std::string(std::remove_pointer_t<Plain>::kTypeName);
}

template <class P>
using Storage = std::conditional_t<std::is_same_v<std::remove_cvref_t<P>, std::string>, std::string_view,
                                   std::remove_cvref_t<P>>;

bool ConvertToInt(const Argument& argument, int& out, std::string& why);
bool ConvertToFloat(const Argument& argument, float& out, std::string& why);
bool ConvertToBool(const Argument& argument, bool& out, std::string& why);
bool ConvertToText(const Argument& argument, std::string_view& out, std::string& why);
bool ConvertToHit(const Argument& argument, RayHit& out, std::string& why);
bool ConvertToObject(const Argument& argument, Object*& out, std::string& why);
/// A component argument of the wanted type, or the first such component of an object argument.
Component* FindComponentArgument(const Argument& argument, bool (*isInstance)(const Component&), bool& ok,
                                 std::string& why, std::string_view wanted);

template <class P>
bool ConvertArgument(const Argument& argument, P& out, std::string& why) {
  if constexpr (std::is_same_v<P, int>) return ConvertToInt(argument, out, why);
  else if constexpr (std::is_same_v<P, float>) return ConvertToFloat(argument, out, why);
  else if constexpr (std::is_same_v<P, bool>) return ConvertToBool(argument, out, why);
  else if constexpr (std::is_same_v<P, std::string_view>) return ConvertToText(argument, out, why);
  else if constexpr (std::is_same_v<P, RayHit>) return ConvertToHit(argument, out, why);
  else if constexpr (std::is_same_v<P, Object*>) return ConvertToObject(argument, out, why);
  else {
    using Target = std::remove_pointer_t<P>;
    bool ok = false;
    Component* found = FindComponentArgument(
        argument, [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; }, ok, why,
        Target::kTypeName);
    out = static_cast<Target*>(found);
    return ok;
  }
}

}  // namespace Detail

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F T::*member) {
  info_.fields.push_back({std::move(name), &FieldTypeOf<F>(), [member](void* owner) -> void* {
                            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
                          },
                          {}});
  return *this;
}

template <class T>
template <class R, class... P>
TypeBuilder<T>& TypeBuilder<T>::Operation(MessageName name, R (T::*method)(P...)) {
  static_assert(sizeof...(P) <= 1, "an operation takes at most one argument");
  OperationInfo operation;
  operation.name = std::string(name.text);
  operation.id = MessageId::Intern(name.text);
  if constexpr (sizeof...(P) == 0) {
    operation.invoke = [method](Component& target, const Argument&, std::string&) {
      (static_cast<T&>(target).*method)();
      return true;
    };
  } else {
    using Parameter = std::tuple_element_t<0, std::tuple<P...>>;
    operation.parameter = Detail::ParameterName<Parameter>();
    operation.invoke = [method](Component& target, const Argument& argument, std::string& why) {
      Detail::Storage<Parameter> value{};
      if (!Detail::ConvertArgument(argument, value, why)) return false;
      (static_cast<T&>(target).*method)(value);
      return true;
    };
  }
  info_.operations.push_back(std::move(operation));
  return *this;
}

namespace Detail {

/// A receiver of parameters `P` takes a message declared with argument `A`.
template <class A, class... P>
constexpr bool Receives() {
  if constexpr (std::is_void_v<A>) {
    return sizeof...(P) == 0;
  } else if constexpr (sizeof...(P) != 1) {
    return false;
  } else {
    using Parameter = Storage<std::tuple_element_t<0, std::tuple<P...>>>;
    return std::is_same_v<Parameter, A> || (std::is_same_v<A, float> && std::is_same_v<Parameter, int>);
  }
}

}  // namespace Detail

template <class T>
template <class A, class R, class... P>
TypeBuilder<T>& TypeBuilder<T>::Operation(const Message<A>& message, R (T::*method)(P...)) {
  static_assert(Detail::Receives<A, P...>(), "the receiver's parameter does not take the message's declared argument");
  Operation(message.name, method);
  if constexpr (!std::is_void_v<A>) info_.operations.back().parameter = Detail::ParameterName<A>();
  return *this;
}

template <class T>
template <class... P>
TypeBuilder<T>& TypeBuilder<T>::RoutineNamed(RoutineName name, Routine (T::*method)(P...)) {
  static_assert(sizeof...(P) <= 1, "a named routine takes at most one argument");
  RoutineInfo routine;
  routine.name = std::string(name.text);
  if constexpr (sizeof...(P) == 0) {
    routine.make = [method](Component& target, const Argument&, std::string&) {
      return (static_cast<T&>(target).*method)();
    };
  } else {
    using Parameter = std::tuple_element_t<0, std::tuple<P...>>;
    // A routine outlives the send that started it: it must own its argument.
    static_assert(!std::is_reference_v<Parameter> && !std::is_same_v<std::remove_cv_t<Parameter>, std::string_view>,
                  "a named routine takes its argument by value (std::string for text)");
    routine.parameter = Detail::ParameterName<Parameter>();
    routine.make = [method](Component& target, const Argument& argument, std::string& why) {
      Detail::Storage<Parameter> value{};
      if (!Detail::ConvertArgument(argument, value, why)) return Routine();
      return (static_cast<T&>(target).*method)(value);
    };
  }
  info_.routines.push_back(std::move(routine));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Rule(std::function<void(const T&, RuleReport&)> rule) {
  info_.rules.push_back([rule = std::move(rule)](const Component& component, RuleReport& report) {
    rule(static_cast<const T&>(component), report);
  });
  return *this;
}

namespace Detail {

template <class T>
void BuildType(TypeInfo& info) {
  info.name = std::string(T::kTypeName);
  if constexpr (!std::is_same_v<typename T::Base, Component>) {
    const TypeInfo& base = TypeOf<typename T::Base>();
    info.base = &base;
    info.fields = base.fields;
    info.operations = base.operations;
    info.routines = base.routines;
    info.rules = base.rules;
  }
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  info.isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
  // Inherited unchanged from Component, the hook's member pointer still names Component.
  info.hasFrameHook = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
  TypeBuilder<T> builder(info);
  T::Describe(builder);
}

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo built;
    Detail::BuildType<T>(built);
    return built;
  }();
  return info;
}

}  // namespace Waystrike::Engine

/// Inside a component class: names the type and its base, and declares `Describe`.
#define WAYSTRIKE_COMPONENT(Type, BaseType)                                            \
 public:                                                                               \
  using Self = Type;                                                                   \
  using Base = BaseType;                                                               \
  static constexpr std::string_view kTypeName = #Type;                                 \
  friend ::Waystrike::Engine::ComponentTypeLink RegisteredComponentType(const Type*);  \
  static void Describe(::Waystrike::Engine::TypeBuilder<Type>& type)

/// Inside `Describe`: an operation callable by message under its method's own name.
#define WAYSTRIKE_OPERATION(method) Operation(::Waystrike::Engine::MessageName(#method), &Self::method)
/// Inside `Describe`: a routine startable by name under its method's own name.
#define WAYSTRIKE_ROUTINE(method) RoutineNamed(::Waystrike::Engine::RoutineName(#method), &Self::method)

/// In the component's source file, in the type's namespace: adds the type to the registry at
/// start-up and defines its link for reference fields.
#define WAYSTRIKE_REGISTER(Type)                                                    \
  [[maybe_unused]] ::Waystrike::Engine::ComponentTypeLink RegisteredComponentType(   \
      const Type*) {                                                                \
    return {Type::kTypeName, &::Waystrike::Engine::TypeOf<Type>};                   \
  }                                                                                 \
  namespace {                                                                       \
  [[maybe_unused]] const bool registered##Type =                                    \
      ::Waystrike::Engine::Registry::Add(::Waystrike::Engine::TypeOf<Type>());      \
  }
