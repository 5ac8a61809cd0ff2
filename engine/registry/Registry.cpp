/*
 * Holds the process-wide tables of component types and asset kinds and answers lookups in them by
 * name. Registration refuses a second entry of the same name, and a search that matches nothing
 * returns null. The TypeInfo searches work on one type's own lists, where base entries come first,
 * and the remaining functions turn notes and field kinds into text.
 */
#include "engine/registry/Registry.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/base/Log.hpp"

namespace Waystrike::Engine {
namespace {

// Holds pointers, not copies, so a registered TypeInfo must stay alive and in place. The
// transparent `std::less<>` lets a `string_view` be looked up without building a string.
struct Types {
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::vector<const TypeInfo*> all;
};

// Built on first use, so a registration run from a namespace-scope initialiser finds the tables
// ready whatever order the source files are initialised in.
Types& GetTypes() {
  static Types types;
  return types;
}

// Holds the infos by value: a later Add may move them, so pointers from Find and spans from All
// last only until then.
std::vector<AssetTypeInfo>& GetAssetTypes() {
  static std::vector<AssetTypeInfo> types;
  return types;
}

}  // namespace

std::string NoteLine(const FieldNote& note) {
  std::string range;
  if (note.minimum && note.maximum) {
    range = fmt::format("{} to {}", *note.minimum, *note.maximum);
  } else if (note.minimum) {
    range = fmt::format("at least {}", *note.minimum);
  } else if (note.maximum) {
    range = fmt::format("at most {}", *note.maximum);
  }
  // The comma goes in only when both parts exist: "seconds" with 0.5 and 2.5 gives "seconds, 0.5
  // to 2.5", and the text "Delay" then makes "Delay (seconds, 0.5 to 2.5)".
  const std::string bracket = note.unit.empty() || range.empty() ? note.unit + range : note.unit + ", " + range;
  if (bracket.empty()) return note.text;
  return note.text.empty() ? bracket : fmt::format("{} ({})", note.text, bracket);
}

std::string_view ToString(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vector2: return "Vector2";
    case FieldKind::Vector3: return "Vector3";
    case FieldKind::Color: return "Color";
    case FieldKind::Rotation: return "Rotation";
    case FieldKind::Enum: return "enum";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::Asset: return "asset";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
    case FieldKind::Action: return "action";
  }
  return "unknown";
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(MessageId id) const {
  if (!id) return nullptr;
  // Own registrations come after the base's in the list, so search from the back.
  for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
    if (it->id == id) return &*it;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  return FindOperation(MessageId(operationName));
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routineName) const {
  for (auto it = routines.rbegin(); it != routines.rend(); ++it) {
    if (it->name == routineName) return &*it;
  }
  return nullptr;
}

// Walks up the base chain from the type itself and compares addresses, not names.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->base) {
    if (type == &other) return true;
  }
  return false;
}

bool Registry::Add(const TypeInfo& type) {
  Types& types = GetTypes();
  // On a duplicate the first entry stays, and returning before the push_back keeps map and list in
  // step.
  if (!types.byName.emplace(type.name, &type).second) {
    Log::Error("component type \"{}\" is registered twice", type.name);
    return false;
  }
  types.all.push_back(&type);
  return true;
}

const TypeInfo* Registry::Find(std::string_view name) {
  const Types& types = GetTypes();
  auto found = types.byName.find(name);
  return found == types.byName.end() ? nullptr : found->second;
}

std::span<const TypeInfo* const> Registry::All() { return GetTypes().all; }

bool AssetRegistry::Add(AssetTypeInfo type) {
  auto& types = GetAssetTypes();
  if (Find(type.kind) != nullptr) {
    Log::Error("asset kind \"{}\" is registered twice", type.kind);
    return false;
  }
  types.push_back(std::move(type));
  return true;
}

const AssetTypeInfo* AssetRegistry::Find(std::string_view kind) {
  for (const AssetTypeInfo& type : GetAssetTypes()) {
    if (type.kind == kind) return &type;
  }
  return nullptr;
}

std::span<const AssetTypeInfo> AssetRegistry::All() { return GetAssetTypes(); }

}  // namespace Waystrike::Engine
