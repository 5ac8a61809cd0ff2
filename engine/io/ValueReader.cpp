// Field values from JSON: numbers, vectors, colours, Euler rotations, enums by name, lists and
// records (references, assets and actions: ValueReferences.cpp).
#include "engine/io/ValueReader.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine::LevelLoad {

namespace {

constexpr std::string_view kFloatRange = "a number within the float range (about ±3.4e38)";

// The views own no text, so the list is meant for immediate use, as in the hint of ReadFields.
std::vector<std::string_view> NamesOf(const std::vector<FieldInfo>& fields) {
  std::vector<std::string_view> names;
  for (const FieldInfo& field : fields) names.push_back(field.name);
  return names;
}

}  // namespace

// "Door[2]" gives the type "Door" and index 2; plain "Door" gives index 0. On false, `index` may
// already have been overwritten, so callers must not use it.
bool ParseTypeIndex(std::string_view text, std::string_view& type, int& index) {
  index = 0;
  if (text.ends_with(']')) {
    std::size_t open = text.rfind('[');
    if (open == std::string_view::npos) return false;
    // Drops both brackets: in "Door[2]" the text has 7 characters and `open` is 4, which leaves 7
    // - 4 - 2 = 1 digit.
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Comparing `end` refuses trailing characters as in "[2x]", `error` catches numbers too large
    // for an int, and the sign test is needed because from_chars accepts "-1".
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0) return false;
    text = text.substr(0, open);
  }
  type = text;
  // "[2]" has a readable index but no type before it, and is refused here.
  return !type.empty();
}

// Returns a position among all components of the body, while `index` counts only the matching
// ones. With components Door, Light, Light and the type Light, index 1 returns 2. The decrement
// runs only after IsA has matched, which keeps the other components out of the count.
int FindDeclaredComponent(const ObjectDecl& object, const TypeInfo& type, int index) {
  const ObjectDecl& body = object.Body();
  for (std::size_t i = 0; i < body.components.size(); ++i) {
    if (body.components[i].type->IsA(type) && index-- == 0) return static_cast<int>(i);
  }
  return -1;
}

// Records the problem and returns, so each caller decides whether to stop or to go on to the next
// value.
void ValueReader::Fail(const Place& where, std::string message) { context_.Errors().Add(where, std::move(message)); }

// Picks the reader by `type.kind`. The casts to the field's C++ type are unchecked, so
// `destination` must point to an object of exactly the kind that `type` describes. Lists and
// records come back here for their elements and fields, with a longer `where`.
void ValueReader::Read(const Json& value, const FieldType& type, void* destination, const Place& where) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return Fail(where, fmt::format("expected true or false, found {}", DescribeJson(value)));
      if (destination) *static_cast<bool*>(destination) = value.get<bool>();
      return;
    case FieldKind::Int:
    case FieldKind::Float:
      return ReadNumber(value, type.kind, destination, where);
    case FieldKind::String:
      if (!value.is_string()) return Fail(where, fmt::format("expected a text, found {}", DescribeJson(value)));
      if (destination) *static_cast<std::string*>(destination) = value.get<std::string>();
      return;
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Color:
    case FieldKind::Rotation:
      return ReadVector(value, type.kind, destination, where);
    case FieldKind::Enum:
      return ReadEnum(value, type, destination, where);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return ReadReference(value, type, destination, where);
    case FieldKind::Asset:
      return ReadAsset(value, type, destination, where);
    case FieldKind::List:
      return ReadList(value, type, destination, where);
    case FieldKind::Record:
      if (!value.is_object()) {
        return Fail(where,
                    fmt::format("expected an object with the fields of {}, found {}", type.name, DescribeJson(value)));
      }
      // No reserved keys are passed, so a record accepts its own fields and nothing else.
      return ReadFields(value, type.fields, destination, where, type.name);
    case FieldKind::Action:
      return ReadAction(value, destination, where);
  }
}

// The keys of the JSON entry drive the loop, not the field list: a field the entry leaves out
// keeps the value the owner already has. A bad key or value does not end the loop, so one pass can
// report several problems.
void ValueReader::ReadFields(const Json& entry, const std::vector<FieldInfo>& fields, void* owner, const Place& where,
                             std::string_view ownerName, std::span<const std::string_view> reserved) {
  for (const auto& [key, value] : entry.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    const std::string& name = key;  // Clang 14 cannot capture a structured binding
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& info) { return info.name == name; });
    if (field == fields.end()) {
      std::vector<std::string_view> known = NamesOf(fields);
      // Reserved keys are valid here too, so a misspelt "enabled" must have them among the
      // candidates for the hint.
      known.insert(known.end(), reserved.begin(), reserved.end());
      Fail(where / key, fmt::format("{} has no field \"{}\"{}", ownerName, key, context_.Errors().Hint(key, known)));
      continue;
    }
    // `access` needs a real owner. Without one the value is still read against its type, with a
    // null destination, so nested problems are found while checking.
    Read(value, *field->type, owner ? field->access(owner) : nullptr, where / key);
  }
}

void ValueReader::ReadComponent(const Json& entry, const TypeInfo& type, Component* component, const Place& where,
                                bool typed) {
  static constexpr std::string_view kTypedKeys[] = {"type", "enabled"};
  // A type with a field named "enabled" takes it as that field, not as the component switch.
  bool switchable = UsesComponentSwitch(type);
  // Cuts the reserved keys out of the array by its two ends: typed and switchable gives both,
  // typed alone gives "type", switchable alone gives "enabled", and neither gives an empty span
  // (from 1 to 1).
  std::span<const std::string_view> reserved(kTypedKeys + (typed ? 0 : 1), kTypedKeys + (switchable ? 2 : 1));
  ReadFields(entry, type.fields, component, where, type.name, reserved);
  auto enabled = entry.find("enabled");
  // When the type has its own "enabled" field, ReadFields has already handled that key, and it
  // must not be taken as the switch as well.
  if (!switchable || enabled == entry.end()) return;
  if (!enabled->is_boolean())
    return Fail(where / "enabled", fmt::format("expected true or false, found {}", DescribeJson(*enabled)));
  // Applied after ReadFields, so the component's fields are already written when its switch
  // changes.
  if (component) component->SetEnabled(enabled->get<bool>());
}

// Both kinds go through a double, which holds every int exactly, so the range test for Int loses
// nothing. `destination` is an int or a float according to `kind`.
void ValueReader::ReadNumber(const Json& value, FieldKind kind, void* destination, const Place& where) {
  if (!value.is_number()) {
    return Fail(where, fmt::format("expected a {}, found {}", kind == FieldKind::Int ? "whole number" : "number",
                                   DescribeJson(value)));
  }
  double number = value.get<double>();
  if (kind == FieldKind::Float) {
    // The test is made on the narrowed value: 1e39 is finite as a double but not as a float.
    if (!std::isfinite(static_cast<float>(number))) {
      return Fail(where, fmt::format("expected {}, found {}", kFloatRange, value.dump()));
    }
    if (destination) *static_cast<float*>(destination) = static_cast<float>(number);
    return;
  }
  // Judges the value, not its spelling: 3.0 is accepted as 3, while 3.5 and 3000000000 are
  // refused. The range must be tested before the cast below, which is undefined for a double
  // outside int.
  if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return Fail(where, fmt::format("expected a whole number, found {}", value.dump()));
  }
  if (destination) *static_cast<int*>(destination) = static_cast<int>(number);
}

// Stops at the first bad element, so after a false result `out` may hold some new numbers and some
// old ones. `out` needs room for `count` floats.
bool ValueReader::ReadFloats(const Json& value, float* out, std::size_t count, const Place& where,
                             std::string_view what) {
  if (!value.is_array() || value.size() != count) {
    Fail(where, fmt::format("expected {}: an array of {} numbers, found {}", what, count,
                            value.is_array() ? fmt::format("{} values", value.size()) : DescribeJson(value)));
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) {
      Fail(where / i, fmt::format("expected a number, found {}", DescribeJson(value[i])));
      return false;
    }
    if (!std::isfinite(value[i].get<float>())) {
      Fail(where / i, fmt::format("expected {}, found {}", kFloatRange, value[i].dump()));
      return false;
    }
    out[i] = value[i].get<float>();
  }
  return true;
}

// Reads into a local array first, so that a vector with one bad element leaves the destination
// entirely as it was. The reading also happens without a destination, since it is what reports the
// problems.
void ValueReader::ReadVector(const Json& value, FieldKind kind, void* destination, const Place& where) {
  float v[4] = {};
  bool read = kind == FieldKind::Vector2    ? ReadFloats(value, v, 2, where, "a 2D vector [x, y]")
              : kind == FieldKind::Color    ? ReadFloats(value, v, 4, where, "a colour [r, g, b, a]")
              : kind == FieldKind::Rotation ? ReadFloats(value, v, 3, where, "Euler angles [x, y, z] in degrees")
                                            : ReadFloats(value, v, 3, where, "a vector [x, y, z]");
  if (destination == nullptr || !read) return;
  switch (kind) {
    case FieldKind::Vector2:
      *static_cast<Vector2*>(destination) = {v[0], v[1]};
      break;
    case FieldKind::Vector3:
      *static_cast<Vector3*>(destination) = {v[0], v[1], v[2]};
      break;
    case FieldKind::Color:
      *static_cast<Color*>(destination) = {v[0], v[1], v[2], v[3]};
      break;
    // Rotation is the one kind left, because Read sends only four kinds here. The three angles
    // become a quaternion, so the field does not hold the numbers of the file.
    default:
      *static_cast<Quaternion*>(destination) = Math::FromEuler({v[0], v[1], v[2]});
      break;
  }
}

void ValueReader::ReadEnum(const Json& value, const FieldType& type, void* destination, const Place& where) {
  const std::vector<std::string>& names = type.enumNames;
  const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
  // The match is exact, including upper and lower case; a value that is not a text takes the same
  // path as an unknown name.
  auto found = text ? std::find(names.begin(), names.end(), *text) : names.end();
  if (found != names.end()) {
    // Passes the position in `enumNames`, so the third name gives 2. The order of that list
    // therefore has to agree with what `setEnum` expects.
    if (destination) type.setEnum(destination, static_cast<int>(found - names.begin()));
    return;
  }
  std::string expected = fmt::format("one of \"{}\"", fmt::join(names, "\", \""));
  if (text == nullptr) return Fail(where, fmt::format("expected {}, found {}", expected, DescribeJson(value)));
  Fail(where, fmt::format("\"{}\" is not a value of this field: expected {}{}", *text, expected,
                          context_.Errors().Hint(*text, {names.begin(), names.end()})));
}

// Each element is read on its own, so several bad elements are all reported, each at its index.
void ValueReader::ReadList(const Json& value, const FieldType& type, void* destination, const Place& where) {
  if (!value.is_array()) {
    return Fail(where, fmt::format("expected an array of {}, found {}", type.element->name, DescribeJson(value)));
  }
  // Must come before the loop, which asks `at` for the address of each element. The list takes the
  // length of the JSON array even if an element is refused later.
  if (destination) type.resize(destination, value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    Read(value[i], *type.element, destination ? type.at(destination, i) : nullptr, where / i);
  }
}

}  // namespace Waystrike::Engine::LevelLoad
