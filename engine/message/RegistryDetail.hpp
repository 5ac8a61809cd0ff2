// Template machinery behind the registry: field types of C++ types, argument conversion,
// and building a component type's info from its Describe function.
#pragma once

#include "engine/message/Registry.hpp"

namespace Waystrike::Engine {

namespace Detail {

// Turns C++ types into runtime descriptions, so that fields can be copied and edited and methods
// called without naming the type. FieldTypeOf makes one FieldType per C++ type on first use,
// recursing into list elements and record fields. TypeOf does the same for a component type:
// BuildType copies the base type's lists, then hands a TypeBuilder to T::Describe, whose Field,
// Operation, RoutineNamed and Rule calls append to the same TypeInfo. The stored lambdas take
// untyped pointers or Component references and cast them back, so a value must be paired with the
// description made for its own type.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
  using Target = T;
};

template <class T>
concept Record = requires(RecordBuilder<T>& builder) { T::DescribeRecord(builder); };

// EnumNames is found through the enum's own namespace, so an enum opts in by declaring the
// overload beside itself. The list position stands for the enumerator's value, so the names must
// follow values counted from 0 without gaps: for ColliderShape, index 2 is Capsule and "capsule".
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumNames(value); };

// Assigns rather than constructs, so both pointers must refer to live objects of exactly type F.
template <class F>
void CopyValue(void* destination, const void* source) {
  *static_cast<F*>(destination) = *static_cast<const F*>(source);
}

// The first matching branch wins and the others are discarded at compile time, so members such as
// kAssetKind or kTypeName are required only of the types that reach their branch.
template <class F>
FieldType MakeFieldType() {
  FieldType type;
  type.copy = &CopyValue<F>;
  if constexpr (std::is_same_v<F, bool>) {
    type.kind = FieldKind::Bool, type.name = "bool";
  } else if constexpr (std::is_same_v<F, int>) {
    type.kind = FieldKind::Int, type.name = "int";
  } else if constexpr (std::is_same_v<F, float>) {
    type.kind = FieldKind::Float, type.name = "float";
  } else if constexpr (std::is_same_v<F, std::string>) {
    type.kind = FieldKind::String, type.name = "string";
  } else if constexpr (std::is_same_v<F, Vector2>) {
    type.kind = FieldKind::Vector2, type.name = "Vector2";
  } else if constexpr (std::is_same_v<F, Vector3>) {
    type.kind = FieldKind::Vector3, type.name = "Vector3";
  } else if constexpr (std::is_same_v<F, Color>) {
    type.kind = FieldKind::Color, type.name = "Color";
  } else if constexpr (std::is_same_v<F, Quaternion>) {
    type.kind = FieldKind::Rotation, type.name = "Rotation";
  } else if constexpr (std::is_same_v<F, Action>) {
    type.kind = FieldKind::Action, type.name = "Action";
  } else if constexpr (NamedEnum<F>) {
    type.kind = FieldKind::Enum;
    type.name = "enum";
    for (std::string_view name : EnumNames(F{})) type.enumNames.emplace_back(name);
    type.getEnum = [](const void* value) { return static_cast<int>(*static_cast<const F*>(value)); };
    // The index is cast as it comes, so the caller must keep it below the size of enumNames.
    type.setEnum = [](void* value, int index) { *static_cast<F*>(value) = static_cast<F>(index); };
  } else if constexpr (IsRef<F>::value) {
    using Target = typename IsRef<F>::Target;
    // The pointer goes through F* first, so that the compiler applies the offset from Ref to its
    // RefBase part; casting the untyped pointer straight to RefBase would skip that.
    type.asRef = [](void* value) -> RefBase* { return static_cast<F*>(value); };
    if constexpr (std::is_same_v<Target, Object>) {
      type.kind = FieldKind::ObjectRef, type.name = "Object";
    } else {
      // Through the link, so that the target may be a type this file only declares.
      const ComponentTypeLink link = RegisteredComponentType(static_cast<const Target*>(nullptr));
      type.kind = FieldKind::ComponentRef;
      type.name = std::string(link.name);
      type.componentType = link.info;
    }
  } else if constexpr (IsAssetRef<F>::value) {
    using Target = typename IsAssetRef<F>::Target;
    type.kind = FieldKind::Asset;
    type.name = std::string(Target::kAssetKind);
    type.assetKind = std::string(Target::kAssetKind);
    type.getAsset = [](const void* value) -> std::shared_ptr<Asset> { return *static_cast<const F*>(value); };
    type.setAsset = [](void* value, std::shared_ptr<Asset> asset) {
      // A null asset gives a null result and clears the field. An asset of another class also
      // gives null, but then the source is not null, so the next line refuses it and leaves the
      // field as it was.
      auto typed = std::dynamic_pointer_cast<Target>(asset);
      if (asset && !typed) return false;
      *static_cast<F*>(value) = std::move(typed);
      return true;
    };
  } else if constexpr (IsVector<F>::value) {
    using Element = typename IsVector<F>::Element;
    type.kind = FieldKind::List;
    // The element's description is a static that lives until program exit, so keeping its address
    // is sound. It is complete before the next line reads its name, which makes nested names work:
    // "list of list of int".
    type.element = &FieldTypeOf<Element>();
    type.name = "list of " + type.element->name;
    type.size = [](const void* list) { return static_cast<const F*>(list)->size(); };
    type.resize = [](void* list, std::size_t size) { static_cast<F*>(list)->resize(size); };
    // The index is not checked, and the pointer lasts only until the list reallocates, so fetch it
    // again after resize.
    type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<F*>(list))[index]; };
  } else if constexpr (Record<F>) {
    type.kind = FieldKind::Record;
    type.name = std::string(F::kTypeName);
    // The builder appends to the local description through a reference. A record must not contain
    // itself, even through a list, because FieldTypeOf would then re-enter the initialisation of
    // its own static.
    RecordBuilder<F> builder(type);
    F::DescribeRecord(builder);
  } else {
    // The condition depends on F, so it fails only when this branch is instantiated, not whenever
    // the header is parsed.
    static_assert(sizeof(F) == 0, "this C++ type cannot be a registered field");
  }
  return type;
}

/// Converts a message argument to an operation's parameter type.
template <class P>
bool ConvertArgument(const Argument& argument, P& out, std::string& why);

// Gives the name recorded as the parameter of an operation or routine. A type outside the listed
// ones must be a pointer to a class with kTypeName.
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

// The type of the local variable that receives a converted argument. References and const are
// stripped because the variable is first value-initialised and then written by ConvertArgument.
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

// P is a Storage type here, already without references or const. Anything that is not one of the
// listed types is taken to be a pointer to a component class.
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
    // Success travels in this flag, not in the pointer, so a null result does not by itself mean
    // failure.
    bool ok = false;
    // The lambda captures nothing and so converts to a plain function pointer, which lets the
    // search be an ordinary function instead of a template.
    Component* found = FindComponentArgument(
        argument, [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; }, ok, why,
        Target::kTypeName);
    out = static_cast<Target*>(found);
    return ok;
  }
}

template <class T>
void BuildType(TypeInfo& info);


}  // namespace Detail

// The static is built once, on the first call, and its address never changes, which is why field
// lists and list types may store pointers to it.
template <class F>
const FieldType& FieldTypeOf() {
  static const FieldType type = Detail::MakeFieldType<F>();
  return type;
}

template <class T>
template <class F>
RecordBuilder<T>& RecordBuilder<T>::Field(std::string name, F T::*member) {
  // The owner must point at the record itself, a T, unlike the component version below, which
  // expects a Component.
  type_.fields.push_back({std::move(name), &FieldTypeOf<F>(),
                          [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }});
  return *this;
}

template <class T>
template <class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F T::*member) {
  // The owner must have been a Component pointer when it became untyped. The cast returns to
  // Component before going down to T, so the address stays right even if Component is not at the
  // start of T, and a derived type can reuse the accessors copied from its base.
  info_.fields.push_back({std::move(name), &FieldTypeOf<F>(), [member](void* owner) -> void* {
                            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
                          }});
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
    // Whatever the method returns is dropped; the result true only says that the call was made.
    operation.invoke = [method](Component& target, const Argument&, std::string&) {
      (static_cast<T&>(target).*method)();
      return true;
    };
  } else {
    using Parameter = std::tuple_element_t<0, std::tuple<P...>>;
    operation.parameter = Detail::ParameterName<Parameter>();
    operation.invoke = [method](Component& target, const Argument& argument, std::string& why) {
      Detail::Storage<Parameter> value{};
      // When conversion fails the method is not called and the target stays untouched.
      if (!Detail::ConvertArgument(argument, value, why)) return false;
      (static_cast<T&>(target).*method)(value);
      return true;
    };
  }
  info_.operations.push_back(std::move(operation));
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
      // A default-constructed Routine is the sign that the argument did not convert; the method
      // has not run then.
      if (!Detail::ConvertArgument(argument, value, why)) return Routine();
      return (static_cast<T&>(target).*method)(value);
    };
  }
  info_.routines.push_back(std::move(routine));
  return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Rule(std::function<void(const T&, RuleReport&)> rule) {
  // The cast is unchecked, so the rule may be given only a T or something derived from it. Derived
  // types that inherit the rule through BuildType meet that condition.
  info_.rules.push_back([rule = std::move(rule)](const Component& component, RuleReport& report) {
    rule(static_cast<const T&>(component), report);
  });
  return *this;
}

namespace Detail {

// The base lists are copied before Describe runs, so inherited entries come first and those of T
// are appended after them. The copy is one level deep in code but covers the whole chain, since
// the base's lists already hold what it inherited.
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
  // An abstract type cannot be instantiated, so its create stays unset; test it before calling.
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  // Holds for objects of derived types as well, not only for exactly T.
  info.isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
  TypeBuilder<T> builder(info);
  T::Describe(builder);
}

}  // namespace Detail

// The info is filled in a local and published only when complete, then stays constant. T::Describe
// must not ask for TypeOf of the same T, as that would re-enter this initialisation.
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
