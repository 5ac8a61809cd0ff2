// Checking a widget's value against its field and writing it as level JSON.
#include "editor/document/FieldValue.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/files/JsonText.hpp"
#include "engine/io/NameMatch.hpp"
#include "engine/math/NumberText.hpp"
#include "engine/registry/RegistryDetail.hpp"

namespace Waystrike::Editor {

namespace {

using Engine::FieldKind;

// Resolves a path to a component's field and type, and turns a widget's value into JSON text when
// it fits such a type. FindField walks the path through lists and records. WriteFieldValue
// switches on the type's kind and leaves vectors, choices and references to helpers, with
// CheckNumber judging ranges and Wrong wording the refusals. The JSON output is assigned only
// after the checks have passed, so a refusal leaves it as it was. Refusals here carry an empty
// pointer; the message says which value is meant.
std::vector<std::string_view> FieldNames(const std::vector<Engine::FieldInfo>& fields) {
  std::vector<std::string_view> names;
  for (const Engine::FieldInfo& field : fields) names.push_back(field.name);
  return names;
}

// The result points into `fields`, so it is valid only as long as that vector is left alone; null
// means no field has exactly this name.
const Engine::FieldInfo* Named(const std::vector<Engine::FieldInfo>& fields, std::string_view name) {
  for (const Engine::FieldInfo& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

/// The component's own switch, written "enabled" when the type has no field of that name.
const Engine::FieldInfo& EnabledSwitch() {
  // Static because FindField hands out its address in FieldAt, which outlives the call.
  static const Engine::FieldInfo field{"enabled", &Engine::FieldTypeOf<bool>(), {}, {"The component's own switch"}};
  return field;
}

// Nine digits at most. Only the form is checked: a type does not know how many entries a list
// holds, so the index may lie past its end.
bool IsIndex(std::string_view segment) {
  return !segment.empty() && segment.size() <= 9 && segment.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string RangeText(const Engine::FieldNote& note) {
  // Needs at least one bound, as the last branch reads the maximum unasked. CheckNumber calls this
  // only after a bound was broken, so one exists. Bounds 0 and 10 with the unit "m" give "0 to 10
  // m".
  std::string range = note.minimum && note.maximum ? fmt::format("{} to {}", *note.minimum, *note.maximum)
                      : note.minimum               ? fmt::format("at least {}", *note.minimum)
                                                   : fmt::format("at most {}", *note.maximum);
  return note.unit.empty() ? range : fmt::format("{} {}", range, note.unit);
}

EditResult CheckNumber(double number, const Engine::FieldNote& note, std::string_view what) {
  // Must come before the range test: comparisons with NaN are false, so NaN would pass any range.
  if (!std::isfinite(number)) return EditResult::Refused(EditFault::WrongValue, "", fmt::format("{}: expected a finite number", what));
  // Both bounds are inclusive and either may be absent: with 0 to 10, the value 10 passes and 10.5
  // is refused.
  if ((note.minimum && number < *note.minimum) || (note.maximum && number > *note.maximum)) {
    return EditResult::Refused(EditFault::OutOfRange, "",
                               fmt::format("{}: {} is out of its range, {}", what, number, RangeText(note)));
  }
  return EditResult::Done();
}

EditResult Wrong(std::string_view what, std::string_view expected) {
  return EditResult::Refused(EditFault::WrongValue, "", fmt::format("{}: expected {}", what, expected));
}

EditResult WriteNumbers(const Engine::FieldType& type, const Engine::FieldNote& note, const FieldValue& value,
                        std::string_view what, std::string& json) {
  // Vector3 and Rotation share the count of three, a rotation being given as Euler degrees.
  const std::size_t count = type.kind == FieldKind::Vector2 ? 2 : type.kind == FieldKind::Color ? 4 : 3;
  const auto* numbers = std::get_if<std::vector<double>>(&value.Get());
  if (numbers == nullptr || numbers->size() != count) return Wrong(what, fmt::format("{} numbers", count));
  // Colours are held to 0..1 per channel whatever the field's own note says.
  const Engine::FieldNote unit = type.kind == FieldKind::Color ? Engine::FieldNote{{}, {}, 0.0, 1.0} : note;
  std::vector<std::string> parts;
  for (double number : *numbers) {
    if (EditResult checked = CheckNumber(number, unit, what); !checked.Ok()) return checked;
    // The value is narrowed to float first, so the text stands for what the field can hold.
    // Widening 0.1f plainly would print as 0.10000000149011612, hence the detour through
    // ShortestDouble.
    parts.push_back(NumberJson(Engine::NumberText::ShortestDouble(static_cast<float>(number))));
  }
  json = fmt::format("[{}]", fmt::join(parts, ", "));
  return EditResult::Done();
}

EditResult WriteChoice(const Engine::FieldType& type, const FieldValue& value, std::string_view what, std::string& json) {
  const auto* name = std::get_if<std::string>(&value.Get());
  // The match is exact, case included. A value that is no text matches nothing and gets the same
  // refusal, which lists the choices.
  for (const std::string& choice : type.enumNames) {
    if (name != nullptr && *name == choice) {
      json = TextJson(choice);
      return EditResult::Done();
    }
  }
  return Wrong(what, fmt::format("one of {}", fmt::join(type.enumNames, ", ")));
}

EditResult WriteReference(const FieldValue& value, std::string_view what, bool asset, std::string& json) {
  if (std::holds_alternative<std::monostate>(value.Get())) {
    json = "null";
    return EditResult::Done();
  }
  const auto* text = std::get_if<std::string>(&value.Get());
  // An empty text is refused for an asset; having none is said with Null().
  if (asset && text != nullptr && !text->empty()) {
    json = TextJson(*text);
    return EditResult::Done();
  }
  // What the reference names is checked by loading: that is where ids and templates are known.
  if (!asset && text != nullptr && text->size() > 1 && ((*text)[0] == '#' || (*text)[0] == '@')) {
    json = TextJson(*text);
    return EditResult::Done();
  }
  return Wrong(what, asset ? "an asset's name, or null" : "\"#id\", \"#id/TYPE[n]\", \"@template\" or null");
}

}  // namespace

EditResult FindField(const Engine::TypeInfo& type, std::string_view path, FieldAt& found) {
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  found.field = type.FindField(name);
  // Tried only after the type's own fields, so a registered field called "enabled" takes
  // precedence over the switch.
  if (found.field == nullptr && name == "enabled") found.field = &EnabledSwitch();
  if (found.field == nullptr) {
    return EditResult::Refused(EditFault::UnknownField, "", fmt::format("{} has no field \"{}\"{}", type.name, name,
                                                                      Engine::DidYouMean(name, FieldNames(type.fields))));
  }
  found.type = found.field->type;
  // For "enemies/2/spawnDelay" the name is "enemies" and the rest "2/spawnDelay". The loop then
  // steps to the list's element type and on to that record's spawnDelay.
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find('/');
    const std::string_view segment = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    if (found.type->kind == FieldKind::List && IsIndex(segment)) {
      // Only the type moves on: an element has no FieldInfo of its own, so `field`, and with it
      // the note, stays that of the list.
      found.type = found.type->element;
    } else if (const Engine::FieldInfo* part = found.type->kind == FieldKind::Record ? Named(found.type->fields, segment) : nullptr) {
      found.field = part;
      found.type = part->type;
    } else {
      return EditResult::Refused(EditFault::UnknownField, "",
                                 fmt::format("{}.{}: a {} has no part \"{}\"", type.name, path, found.type->name, segment));
    }
  }
  return EditResult::Done();
}

EditResult WriteFieldValue(const Engine::FieldType& type, const Engine::FieldNote& note, const FieldValue& value,
                           std::string_view what, std::string& json) {
  const FieldValue::Value& held = value.Get();
  switch (type.kind) {
    case FieldKind::Bool:
      if (!std::holds_alternative<bool>(held)) return Wrong(what, "true or false");
      json = std::get<bool>(held) ? "true" : "false";
      return EditResult::Done();
    case FieldKind::Int: {
      const auto* number = std::get_if<double>(&held);
      // NaN fails the floor comparison, and infinity fails the limit. The limit is the same on
      // both sides, so -2147483647 is the lowest value taken.
      if (number == nullptr || *number != std::floor(*number) || std::abs(*number) > std::numeric_limits<std::int32_t>::max()) {
        return Wrong(what, "a whole number");
      }
      // Being whole is judged first: with a range of 0 to 10, 4.5 has already been refused as
      // WrongValue, while 11 gets here and is OutOfRange.
      if (EditResult checked = CheckNumber(*number, note, what); !checked.Ok()) return checked;
      json = NumberJson(*number);
      return EditResult::Done();
    }
    case FieldKind::Float: {
      const auto* number = std::get_if<double>(&held);
      if (number == nullptr) return Wrong(what, "a number");
      if (EditResult checked = CheckNumber(*number, note, what); !checked.Ok()) return checked;
      // Guards the cast below, since converting a double beyond the float range is undefined.
      if (std::abs(*number) > std::numeric_limits<float>::max()) return Wrong(what, "a number that fits a float");
      json = NumberJson(Engine::NumberText::ShortestDouble(static_cast<float>(*number)));
      return EditResult::Done();
    }
    case FieldKind::String:
      if (!std::holds_alternative<std::string>(held)) return Wrong(what, "a text");
      json = TextJson(std::get<std::string>(held));
      return EditResult::Done();
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Color:
    case FieldKind::Rotation: return WriteNumbers(type, note, value, what, json);
    case FieldKind::Enum: return WriteChoice(type, value, what, json);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return WriteReference(value, what, false, json);
    case FieldKind::Asset: return WriteReference(value, what, true, json);
    case FieldKind::List:
    case FieldKind::Record:
    // These kinds hold no single widget value and leave the switch for the WrongKind refusal.
    case FieldKind::Action: break;
  }
  return EditResult::Refused(EditFault::WrongKind, "",
                             fmt::format("{}: a {} is set entry by entry, or as JSON", what, Engine::ToString(type.kind)));
}

std::string NumberJson(double value) {
  if (value == 0) return "0";  // no sign on zero, as the files write it
  // Below 1e15 a whole double is exact and fits a long long, so 3.0 is written "3". Fractions and
  // larger values go to the JSON library.
  if (std::abs(value) < 1e15 && value == std::floor(value)) return fmt::format("{}", static_cast<long long>(value));
  return Engine::Json(value).dump();
}

std::string TextJson(std::string_view text) {
  // A text from a widget may hold bytes that are no UTF-8: they become U+FFFD, never a throw.
  return Engine::Json(std::string(text)).dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

}  // namespace Waystrike::Editor
