// The type registry: each component type describes, in one place, its fields (name, kind,
// default, in declaration order), its operations callable by name and its named routines.
// It drives level loading, copies with reference remapping, dumps, the schema and the checker.
// Components describe themselves through `TypeBuilder` (engine/scene/TypeBuilder.hpp); records
// and assets need only this header.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Asset.hpp"
#include "engine/base/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/registry/Argument.hpp"
#include "engine/registry/MessageId.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {

class Component;
class Object;
struct Action;
struct TypeInfo;
struct FieldType;

enum class FieldKind {
  Bool, Int, Float, String, Vector2, Vector3, Color, Rotation, Enum,
  ObjectRef, ComponentRef, Asset, List, Record, Action
};

std::string_view ToString(FieldKind kind);

/// What a field means, for the people who set it: `waystrike schema` writes it as the field's
/// "description", "minimum" and "maximum", the debug overlay shows it beside the value. Every
/// part may be left out; the loader does not enforce the range (a rule does, where one matters).
struct FieldNote {
  FieldNote(std::string text = {}, std::string unit = {}, std::optional<double> minimum = {},
            std::optional<double> maximum = {})
      : text(std::move(text)), unit(std::move(unit)), minimum(minimum), maximum(maximum) {}

  std::string text;                // one line: what the field does
  std::string unit;                // of a number: "seconds", "degrees", "scene units", ...
  std::optional<double> minimum;  // inclusive
  std::optional<double> maximum;  // inclusive
};

/// The note as one line: its text, then the unit and the range in brackets ("" without a note).
std::string NoteLine(const FieldNote& note);

struct FieldInfo {
  std::string name;
  const FieldType* type = nullptr;
  /// The field's value inside `owner`: a Component* for component fields, the record itself
  /// for record fields.
  std::function<void*(void*)> access;
  FieldNote note;
};

/// Describes a C++ type used as a field, and how to reach into values of it.
struct FieldType {
  FieldKind kind = FieldKind::Bool;
  std::string name;  // "float", "Vector3", "WSKWaypoint", "Sprite", "EnemySpawn", ...
  void (*copy)(void* destination, const void* source) = nullptr;

  const TypeInfo& (*componentType)() = nullptr;  // ComponentRef: resolved lazily (types refer to each other)
  RefBase* (*asRef)(void* value) = nullptr;      // ObjectRef, ComponentRef

  std::string assetKind;                                          // Asset: "sprite", "sound", ...
  std::shared_ptr<Asset> (*getAsset)(const void* value) = nullptr;
  bool (*setAsset)(void* value, std::shared_ptr<Asset> asset) = nullptr;  // false: wrong asset class

  std::vector<std::string> enumNames;  // Enum: value i is named enumNames[i]
  int (*getEnum)(const void* value) = nullptr;
  void (*setEnum)(void* value, int index) = nullptr;

  const FieldType* element = nullptr;  // List
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t size) = nullptr;
  void* (*at)(void* list, std::size_t index) = nullptr;

  std::vector<FieldInfo> fields;  // Record
};

/// A record type (plain configuration struct) declares `static void DescribeRecord(RecordBuilder<T>&)`
/// and `static constexpr std::string_view kTypeName`. An enum declares `EnumNames(E)` returning
/// its value names in order, found by argument-dependent lookup.
template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(FieldType& type) : type_(type) {}
  template <class F>
  RecordBuilder& Field(std::string name, F T::*member);
  /// A note on the field registered last (see FieldNote).
  RecordBuilder& Note(FieldNote note) {
    type_.fields.back().note = std::move(note);
    return *this;
  }

 private:
  FieldType& type_;
};

template <class F>
const FieldType& FieldTypeOf();

struct OperationInfo {
  std::string name;
  MessageId id;
  std::string parameter;  // "" for none, else the parameter's kind ("int", "WSKPlayer", ...)
  /// Calls the operation; false (with `why` set) when the argument does not fit the parameter.
  std::function<bool(Component&, const Argument&, std::string& why)> invoke;
};

struct RoutineInfo {
  std::string name;
  std::string parameter;
  /// Makes the routine; an empty routine (with `why` set) when the argument does not fit.
  std::function<Routine(Component&, const Argument&, std::string& why)> make;
};

/// What the level checker reports about one component: problems (broken rules) and notes
/// (values that work but are unusual, worth a look).
class RuleReport {
 public:
  struct Problem {
    /// The field at fault, or "" for the component as a whole; a path within the field's value
    /// ("enemies/2/enemy") names one entry.
    std::string field;
    std::string message;
  };
  void Add(std::string field, std::string message) { problems_.push_back({std::move(field), std::move(message)}); }
  void AddNote(std::string field, std::string message) { notes_.push_back({std::move(field), std::move(message)}); }
  const std::vector<Problem>& Problems() const { return problems_; }
  const std::vector<Problem>& Notes() const { return notes_; }

 private:
  std::vector<Problem> problems_;
  std::vector<Problem> notes_;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  bool (*isInstance)(const Component&) = nullptr;
  /// The type overrides the per-frame hook: only such components join the world's per-frame list.
  bool hasFrameHook = false;
  std::vector<FieldInfo> fields;  // base fields first, then own, in declaration order
  std::vector<OperationInfo> operations;
  std::vector<RoutineInfo> routines;
  std::vector<std::function<void(const Component&, RuleReport&)>> rules;

  const FieldInfo* FindField(std::string_view fieldName) const;
  /// The operation by id: the most derived registration wins.
  const OperationInfo* FindOperation(MessageId id) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  const RoutineInfo* FindRoutine(std::string_view routineName) const;
  bool IsA(const TypeInfo& other) const;
};

/// Every registered component type, by name.
class Registry {
 public:
  static bool Add(const TypeInfo& type);
  static const TypeInfo* Find(std::string_view name);
  static std::span<const TypeInfo* const> All();
};

/// A kind of named asset ("sprite", "sound", "clip", ...): a record type derived from Asset.
struct AssetTypeInfo {
  std::string kind;
  const FieldType* record = nullptr;  // the asset's fields, as a record
  std::function<std::shared_ptr<Asset>()> create;
  /// The asset as the record's owner pointer.
  std::function<void*(Asset&)> self;
};

class AssetRegistry {
 public:
  static bool Add(AssetTypeInfo type);
  static const AssetTypeInfo* Find(std::string_view kind);
  static std::span<const AssetTypeInfo> All();
};

/// What a reference field needs of the component type it refers to: the registered name, at
/// once, and the type info, on demand (types refer to each other). Each component type has a
/// function `RegisteredComponentType(const T*)` returning it, found by argument-dependent lookup:
/// WAYSTRIKE_COMPONENT declares it, WAYSTRIKE_DECLARE_COMPONENT declares it where only a
/// declaration of the type is seen, and WAYSTRIKE_REGISTER defines it. So a field may refer to a
/// type that its header only declares, and it loads, copies, dumps and checks as any other.
struct ComponentTypeLink {
  std::string_view name;
  const TypeInfo& (*info)() = nullptr;
};

}  // namespace Waystrike::Engine

/// At namespace scope, in a header of a lower layer: declares component `Namespace::Type` so
/// that the layer's components and records may hold `Ref<Type>` fields (and lists of them)
/// without including the type's header. Such code reaches the component through
/// `InterfaceOf<I>(ref)`, never through `Get()`, which needs the whole type.
#define WAYSTRIKE_DECLARE_COMPONENT(Namespace, Type)                                     \
  namespace Namespace {                                                                  \
  class Type;                                                                            \
  ::Waystrike::Engine::ComponentTypeLink RegisteredComponentType(const Type*);           \
  }

/// Inside `Describe` or `DescribeRecord`: a field under its member's own name, written once
/// (`type.WAYSTRIKE_FIELD(health)`). The class declares `Self` (components get it from
/// WAYSTRIKE_COMPONENT, records declare it).
#define WAYSTRIKE_FIELD(member) Field(#member, &Self::member)

/// In an asset type's source file (the type declares kAssetKind, kTypeName and DescribeRecord).
#define WAYSTRIKE_REGISTER_ASSET(Type)                                                              \
  namespace {                                                                                       \
  [[maybe_unused]] const bool registeredAsset##Type = ::Waystrike::Engine::AssetRegistry::Add(     \
      {std::string(Type::kAssetKind), &::Waystrike::Engine::FieldTypeOf<Type>(),                    \
       [] { return std::shared_ptr<::Waystrike::Engine::Asset>(std::make_shared<Type>()); },       \
       [](::Waystrike::Engine::Asset& asset) -> void* { return static_cast<Type*>(&asset); }});     \
  }

#include "engine/registry/RegistryDetail.hpp"
