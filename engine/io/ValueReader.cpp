// Field values from JSON: numbers, vectors, colours, Euler rotations, enums by name, lists,
// records, references ("#id", "#id/TYPE[n]", "@template"), named assets and designer-bound actions.
#include "engine/io/ValueReader.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine::LevelLoad {

namespace {

/// "#id", "#id/TYPE" or "#id/TYPE[n]".
struct ObjectReference {
  std::string_view id;
  std::string_view type;
  int index = 0;
};

bool ParseObjectReference(std::string_view text, ObjectReference& out) {
  text.remove_prefix(1);
  std::size_t slash = text.find('/');
  out.id = text.substr(0, slash);
  if (out.id.empty()) return false;
  return slash == std::string_view::npos || ParseTypeIndex(text.substr(slash + 1), out.type, out.index);
}

std::string ComponentList(const ObjectDecl& object) {
  const ObjectDecl& body = object.Body();
  if (body.components.empty()) return "it has no components";
  std::string list = "it has ";
  for (std::size_t i = 0; i < body.components.size(); ++i) {
    list += (i ? ", " : "") + body.components[i].type->name;
  }
  return list;
}

constexpr std::string_view kFloatRange = "a number within the float range (about ±3.4e38)";

template <class Table>
std::vector<std::string_view> KeysOf(const Table& table) {
  std::vector<std::string_view> keys;
  for (const auto& [key, value] : table) keys.push_back(key);
  return keys;
}

std::vector<std::string_view> NamesOf(const std::vector<FieldInfo>& fields) {
  std::vector<std::string_view> names;
  for (const FieldInfo& field : fields) names.push_back(field.name);
  return names;
}

bool ArgumentFits(const Json& argument, std::string_view parameter) {
  if (parameter == "int" || parameter == "float") return argument.is_number();
  if (parameter == "bool") return argument.is_boolean();
  if (parameter == "text") return argument.is_string() && !argument.get_ref<const std::string&>().starts_with('#');
  if (parameter == "ray hit") return false;
  return argument.is_string() && argument.get_ref<const std::string&>().starts_with('#');
}

}  // namespace

bool ParseTypeIndex(std::string_view text, std::string_view& type, int& index) {
  index = 0;
  if (text.ends_with(']')) {
    std::size_t open = text.rfind('[');
    if (open == std::string_view::npos) return false;
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0) return false;
    text = text.substr(0, open);
  }
  type = text;
  return !type.empty();
}

int FindDeclaredComponent(const ObjectDecl& object, const TypeInfo& type, int index) {
  const ObjectDecl& body = object.Body();
  for (std::size_t i = 0; i < body.components.size(); ++i) {
    if (body.components[i].type->IsA(type) && index-- == 0) return static_cast<int>(i);
  }
  return -1;
}

void ValueReader::Fail(const Place& where, std::string message) { context_.Errors().Add(where, std::move(message)); }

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
      return ReadFields(value, type.fields, destination, where, type.name);
    case FieldKind::Action:
      return ReadAction(value, destination, where);
  }
}

void ValueReader::ReadFields(const Json& entry, const std::vector<FieldInfo>& fields, void* owner, const Place& where,
                             std::string_view ownerName, std::span<const std::string_view> reserved) {
  for (const auto& [key, value] : entry.items()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    const std::string& name = key;  // Clang 14 cannot capture a structured binding
    auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& info) { return info.name == name; });
    if (field == fields.end()) {
      std::vector<std::string_view> known = NamesOf(fields);
      known.insert(known.end(), reserved.begin(), reserved.end());
      Fail(where / key, fmt::format("{} has no field \"{}\"{}", ownerName, key, context_.Errors().Hint(key, known)));
      continue;
    }
    Read(value, *field->type, owner ? field->access(owner) : nullptr, where / key);
  }
}

void ValueReader::ReadComponent(const Json& entry, const TypeInfo& type, Component* component, const Place& where,
                                bool typed) {
  static constexpr std::string_view kTypedKeys[] = {"type", "enabled"};
  // A type with a field named "enabled" takes it as that field, not as the component switch.
  bool switchable = UsesComponentSwitch(type);
  std::span<const std::string_view> reserved(kTypedKeys + (typed ? 0 : 1), kTypedKeys + (switchable ? 2 : 1));
  ReadFields(entry, type.fields, component, where, type.name, reserved);
  auto enabled = entry.find("enabled");
  if (!switchable || enabled == entry.end()) return;
  if (!enabled->is_boolean())
    return Fail(where / "enabled", fmt::format("expected true or false, found {}", DescribeJson(*enabled)));
  if (component) component->SetEnabled(enabled->get<bool>());
}

void ValueReader::ReadNumber(const Json& value, FieldKind kind, void* destination, const Place& where) {
  if (!value.is_number()) {
    return Fail(where, fmt::format("expected a {}, found {}", kind == FieldKind::Int ? "whole number" : "number",
                                   DescribeJson(value)));
  }
  double number = value.get<double>();
  if (kind == FieldKind::Float) {
    if (!std::isfinite(static_cast<float>(number))) {
      return Fail(where, fmt::format("expected {}, found {}", kFloatRange, value.dump()));
    }
    if (destination) *static_cast<float*>(destination) = static_cast<float>(number);
    return;
  }
  if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
      number > std::numeric_limits<int>::max()) {
    return Fail(where, fmt::format("expected a whole number, found {}", value.dump()));
  }
  if (destination) *static_cast<int*>(destination) = static_cast<int>(number);
}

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
    default:
      *static_cast<Quaternion*>(destination) = Math::FromEuler({v[0], v[1], v[2]});
      break;
  }
}

void ValueReader::ReadEnum(const Json& value, const FieldType& type, void* destination, const Place& where) {
  const std::vector<std::string>& names = type.enumNames;
  const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
  auto found = text ? std::find(names.begin(), names.end(), *text) : names.end();
  if (found != names.end()) {
    if (destination) type.setEnum(destination, static_cast<int>(found - names.begin()));
    return;
  }
  std::string expected = fmt::format("one of \"{}\"", fmt::join(names, "\", \""));
  if (text == nullptr) return Fail(where, fmt::format("expected {}, found {}", expected, DescribeJson(value)));
  Fail(where, fmt::format("\"{}\" is not a value of this field: expected {}{}", *text, expected,
                          context_.Errors().Hint(*text, {names.begin(), names.end()})));
}

void ValueReader::ReadList(const Json& value, const FieldType& type, void* destination, const Place& where) {
  if (!value.is_array()) {
    return Fail(where, fmt::format("expected an array of {}, found {}", type.element->name, DescribeJson(value)));
  }
  if (destination) type.resize(destination, value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    Read(value[i], *type.element, destination ? type.at(destination, i) : nullptr, where / i);
  }
}

const ObjectDecl* ValueReader::FindObject(std::string_view id, const Place& where) {
  auto found = scope_.ids.find(std::string(id));
  if (found != scope_.ids.end()) return found->second;
  // The ids can be many: gather them only while the error is still listed.
  std::string hint = context_.Errors().Full() ? std::string() : context_.Errors().Hint(id, KeysOf(scope_.ids));
  Fail(where, fmt::format("\"#{}\" names no object of this file: expected the id of an object declared in it{}", id,
                          hint));
  return nullptr;
}

void ValueReader::ReadReference(const Json& value, const FieldType& type, void* destination, const Place& where) {
  bool component = type.kind == FieldKind::ComponentRef;
  auto expected = [&] {
    return component ? fmt::format("a reference to a {}: \"#id\", \"#id/TYPE[n]\" or \"@template\"", type.name)
                     : std::string("a reference to an object: \"#id\" or \"@template\"");
  };
  if (value.is_null()) {
    if (destination) type.asRef(destination)->SetHandle({});
    return;
  }
  const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
  if (text == nullptr || (!text->starts_with('#') && !text->starts_with('@'))) {
    return Fail(where, fmt::format("expected {} or null, found {}", expected(),
                                   text ? "\"" + *text + "\"" : std::string(DescribeJson(value))));
  }
  if (!allowReferences_) return Fail(where, "an asset cannot refer to objects or templates");
  const ObjectDecl* object = nullptr;
  const TemplateFile* templateFile = nullptr;
  ObjectReference reference;
  if (text->starts_with('@')) {
    templateFile = context_.FindTemplate(std::string_view(*text).substr(1), where);
    if (templateFile == nullptr) return;
    object = &templateFile->root;
  } else {
    if (!ParseObjectReference(*text, reference))
      return Fail(where, fmt::format("\"{}\" is not readable: expected {}", *text, expected()));
    if (!reference.type.empty() && !component) {
      return Fail(where, fmt::format("\"{}\" names a component, but this field refers to an object: expected \"#{}\"",
                                     *text, reference.id));
    }
    object = FindObject(reference.id, where);
    if (object == nullptr) return;
  }
  int index = -1;
  if (component) {
    const TypeInfo& wanted = type.componentType();
    const TypeInfo* named = reference.type.empty() ? &wanted : Registry::Find(reference.type);
    if (named == nullptr || !named->IsA(wanted)) {
      return Fail(where,
                  fmt::format("\"{}\" names the type \"{}\", which is not a {}", *text, reference.type, wanted.name));
    }
    index = FindDeclaredComponent(*object, *named, reference.index);
    if (index < 0) {
      return Fail(where,
                  fmt::format("\"{}\" has no {} component{}: {}", *text, named->name,
                              reference.index ? fmt::format(" number {} (counting from 0)", reference.index) : "",
                              ComponentList(*object)));
    }
  }
  if (destination == nullptr) return;
  Object* built = templateFile ? context_.BuiltTemplate(*templateFile) : context_.Built(*object);
  Handle handle = built == nullptr ? Handle{}
                  : component      ? built->Components()[index]->SelfHandle()
                                   : built->SelfHandle();
  type.asRef(destination)->SetHandle(handle);
}

void ValueReader::ReadAsset(const Json& value, const FieldType& type, void* destination, const Place& where) {
  if (value.is_null()) {
    if (destination) type.setAsset(destination, nullptr);
    return;
  }
  if (!value.is_string()) {
    return Fail(where,
                fmt::format("expected the name of a {} asset or null, found {}", type.assetKind, DescribeJson(value)));
  }
  std::shared_ptr<Asset> asset = context_.FindAsset(type.assetKind, value.get_ref<const std::string&>(), scope_, where);
  if (asset && destination && !type.setAsset(destination, asset)) {
    Fail(where, fmt::format("the asset \"{}\" cannot be used as a {}", asset->name, type.name));
  }
}

void ValueReader::ReadAction(const Json& value, void* destination, const Place& where) {
  if (!value.is_object()) {
    return Fail(
        where,
        fmt::format("expected an action {{ \"target\": \"#id\", \"call\": \"Operation\", \"arg\": ... }}, found {}",
                    DescribeJson(value)));
  }
  for (const auto& [key, item] : value.items()) {
    if (key != "target" && key != "call" && key != "arg") {
      Fail(where / key, fmt::format("an action has no key \"{}\": expected \"target\", \"call\" or \"arg\"{}", key,
                                    context_.Errors().Hint(key, {"target", "call", "arg"})));
    }
  }
  auto* action = static_cast<Action*>(destination);
  const ObjectDecl* target = ReadActionTarget(value, where);
  if (target && action) action->target = context_.Built(*target);
  auto call = value.find("call");
  if (call == value.end() || !call->is_string() || call->get_ref<const std::string&>().empty()) {
    return Fail(call == value.end() ? where : where / "call", "expected the name of the operation to call as a text");
  }
  const std::string& name = call->get_ref<const std::string&>();
  if (action) action->call = name;
  auto argument = value.find("arg");
  if (target) CheckCall(*target, name, argument == value.end() ? nullptr : &*argument, where);
  if (argument != value.end()) ReadArgument(*argument, action ? &action->argument : nullptr, where / "arg");
}

const ObjectDecl* ValueReader::ReadActionTarget(const Json& action, const Place& where) {
  auto target = action.find("target");
  if (target == action.end() || !target->is_string() || !target->get_ref<const std::string&>().starts_with('#')) {
    Fail(target == action.end() ? where : where / "target", "expected the action's target object as \"#id\"");
    return nullptr;
  }
  if (!allowReferences_) {
    Fail(where / "target", "an asset cannot refer to objects");
    return nullptr;
  }
  return FindObject(target->get_ref<const std::string&>().substr(1), where / "target");
}

void ValueReader::CheckCall(const ObjectDecl& target, std::string_view call, const Json* argument, const Place& where) {
  const OperationInfo* operation = nullptr;
  std::vector<std::string_view> known;
  for (const ComponentDecl& component : target.Body().components) {
    if (!operation) operation = component.type->FindOperation(call);
    for (const OperationInfo& info : component.type->operations) known.push_back(info.name);
  }
  if (operation == nullptr) {
    return Fail(where / "call", fmt::format("no component of \"#{}\" has an operation \"{}\"{}", target.id, call,
                                            context_.Errors().Hint(call, known)));
  }
  if (argument == nullptr) return;
  if (operation->parameter.empty()) return Fail(where / "arg", fmt::format("{} takes no argument", call));
  if (!ArgumentFits(*argument, operation->parameter)) {
    Fail(where / "arg", fmt::format("{} takes a {} argument, found {}", call, operation->parameter, argument->dump()));
  }
}

void ValueReader::ReadArgument(const Json& value, StoredArgument* stored, const Place& where) {
  if (value.is_number_integer() || value.is_number_unsigned()) {
    ReadNumber(value, FieldKind::Int, stored ? &stored->intValue : nullptr, where);
    if (stored) stored->kind = ArgumentKind::Int;
  } else if (value.is_number()) {
    ReadNumber(value, FieldKind::Float, stored ? &stored->floatValue : nullptr, where);
    if (stored) stored->kind = ArgumentKind::Float;
  } else if (value.is_boolean()) {
    if (stored) stored->kind = ArgumentKind::Bool, stored->boolValue = value.get<bool>();
  } else if (value.is_string() && value.get_ref<const std::string&>().starts_with('#')) {
    const ObjectDecl* object = FindObject(value.get_ref<const std::string&>().substr(1), where);
    if (object && stored) stored->kind = ArgumentKind::Object, stored->object = context_.Built(*object);
  } else if (value.is_string()) {
    if (stored) stored->kind = ArgumentKind::Text, stored->text = value.get<std::string>();
  } else {
    Fail(where, fmt::format("expected an argument: a number, true or false, a text or \"#id\", found {}",
                            DescribeJson(value)));
  }
}

}  // namespace Waystrike::Engine::LevelLoad
