// A field's new value as the inspector's widgets give it, checked against the field's registered
// type and note (kind, choice names, the inclusive range, colours 0..1) and written as the level
// format's JSON text. The view builds one per widget change: FieldValue::Number(4.5),
// FieldValue::Numbers({0, 1.6, 3}), FieldValue::Text("#wp3") for a reference, Text("box") for a
// choice, Null() to unset a reference or an asset.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/document/EditResult.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Editor {

class FieldValue {
 public:
  static FieldValue Null() { return FieldValue(std::monostate{}); }
  static FieldValue Bool(bool value) { return FieldValue(value); }
  static FieldValue Number(double value) { return FieldValue(value); }
  static FieldValue Text(std::string value) { return FieldValue(std::move(value)); }
  /// Vectors, colours and rotations (Euler degrees), in their order.
  static FieldValue Numbers(std::vector<double> value) { return FieldValue(std::move(value)); }

  using Value = std::variant<std::monostate, bool, double, std::string, std::vector<double>>;
  const Value& Get() const { return value_; }

 private:
  explicit FieldValue(Value value) : value_(std::move(value)) {}
  Value value_;
};

/// The field a path names inside a component type: "speed", or inside lists and records
/// ("enemies/2/spawnDelay", "colors/0/color"). A path that ends at a list's element ("weapons/1")
/// names the list's field, with the element's type.
struct FieldAt {
  const Engine::FieldInfo* field = nullptr;  ///< the last named field on the path
  const Engine::FieldType* type = nullptr;   ///< the type of the value the path ends at
};

/// Finds `path` in `type`; refused with UnknownField (naming the closest field) or WrongKind.
EditResult FindField(const Engine::TypeInfo& type, std::string_view path, FieldAt& found);

/// `value` as JSON text for a value of `type` with `note`'s range; refused with WrongValue or
/// OutOfRange, the message naming `what` ("WSKPlayer.health"), the range and the unit. Lists,
/// records and actions take no FieldValue: they are edited element by element, or as JSON.
EditResult WriteFieldValue(const Engine::FieldType& type, const Engine::FieldNote& note, const FieldValue& value,
                           std::string_view what, std::string& json);

/// A number as the level files write it: whole numbers without a point, others in the shortest
/// text that reads back as the same float.
std::string NumberJson(double value);
/// A text as a JSON string, escaped.
std::string TextJson(std::string_view text);

}  // namespace Waystrike::Editor
