// Template machinery behind the registry: the field types of C++ types.
#pragma once

#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine {

namespace Detail {

// Builds the FieldType that describes a C++ type used as a field, so that code holding only a
// `void*` can copy, read and write its values. The traits and concepts sort the types at compile
// time, MakeFieldType fills in the kind, name and accessors for the one that matches, and
// FieldTypeOf keeps the result for good. Lists and records go back through FieldTypeOf for their
// elements and members, so a nested type is described on the way.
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
// A shared pointer counts only if its target derives from Asset, which needs the target's full
// definition, not just a declaration.
template <class T>
struct IsAssetRef<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
  using Target = T;
};

template <class T>
concept Record = requires(RecordBuilder<T>& builder) { T::DescribeRecord(builder); };

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumNames(value); };

// Assigns rather than constructs, so the destination must already hold a live F.
template <class F>
void CopyValue(void* destination, const void* source) {
  *static_cast<F*>(destination) = *static_cast<const F*>(source);
}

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
    // The position in the list is the enumerator's number, so the enumerators must run from 0
    // without gaps. The setter casts without a range check: the caller keeps the index within
    // `enumNames`.
    for (std::string_view name : EnumNames(F{})) type.enumNames.emplace_back(name);
    type.getEnum = [](const void* value) { return static_cast<int>(*static_cast<const F*>(value)); };
    type.setEnum = [](void* value, int index) { *static_cast<F*>(value) = static_cast<F>(index); };
  } else if constexpr (IsRef<F>::value) {
    using Target = typename IsRef<F>::Target;
    // Goes through F* first, so that the conversion to the RefBase part adjusts the address if it
    // must.
    type.asRef = [](void* value) -> RefBase* { return static_cast<F*>(value); };
    if constexpr (std::is_same_v<Target, Object>) {
      type.kind = FieldKind::ObjectRef, type.name = "Object";
    } else {
      // Through the link, so that the target may be a type this file only declares.
      const ComponentTypeLink link = RegisteredComponentType(static_cast<const Target*>(nullptr));
      type.kind = FieldKind::ComponentRef;
      type.name = std::string(link.name);
      // Kept as a function and not called here: two types that refer to each other would otherwise
      // need each other's info while still building their own.
      type.componentType = link.info;
    }
  } else if constexpr (IsAssetRef<F>::value) {
    using Target = typename IsAssetRef<F>::Target;
    type.kind = FieldKind::Asset;
    type.name = std::string(Target::kAssetKind);
    type.assetKind = std::string(Target::kAssetKind);
    type.getAsset = [](const void* value) -> std::shared_ptr<Asset> { return *static_cast<const F*>(value); };
    type.setAsset = [](void* value, std::shared_ptr<Asset> asset) {
      auto typed = std::dynamic_pointer_cast<Target>(asset);
      // A null asset passes and clears the field; an asset of another class is refused and the
      // field keeps its value.
      if (asset && !typed) return false;
      *static_cast<F*>(value) = std::move(typed);
      return true;
    };
  } else if constexpr (IsVector<F>::value) {
    using Element = typename IsVector<F>::Element;
    type.kind = FieldKind::List;
    type.element = &FieldTypeOf<Element>();
    // Names nest: a vector of vectors of float becomes "list of list of float".
    type.name = "list of " + type.element->name;
    type.size = [](const void* list) { return static_cast<const F*>(list)->size(); };
    // Growing may move the elements, so pointers taken earlier through `at` are stale after this.
    type.resize = [](void* list, std::size_t size) { static_cast<F*>(list)->resize(size); };
    type.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<F*>(list))[index]; };
  } else if constexpr (Record<F>) {
    type.kind = FieldKind::Record;
    type.name = std::string(F::kTypeName);
    RecordBuilder<F> builder(type);
    // The builder appends to this local `type`. Returning it by value is fine, since the field
    // accessors capture member pointers and not the descriptor.
    F::DescribeRecord(builder);
  } else {
    // The condition depends on F, so it fails only when a type reaches this branch, not when the
    // template is parsed.
    static_assert(sizeof(F) == 0, "this C++ type cannot be a registered field");
  }
  return type;
}

}  // namespace Detail

template <class F>
const FieldType& FieldTypeOf() {
  // One object per F, at a fixed address, which FieldInfo and list types keep as a plain pointer.
  // A record must not contain itself, even through a list: describing it would re-enter this
  // initialisation.
  static const FieldType type = Detail::MakeFieldType<F>();
  return type;
}

template <class T>
template <class F>
RecordBuilder<T>& RecordBuilder<T>::Field(std::string name, F T::*member) {
  // Fields are listed in the order of the calls, and a following Note applies to the one added
  // here. The accessor casts its owner straight to T, so it must be given a pointer that was a T*
  // when it became `void*`.
  type_.fields.push_back({std::move(name), &FieldTypeOf<F>(),
                          [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }, {}});
  return *this;
}

}  // namespace Waystrike::Engine
