// Field values that name something: references ("#id", "#id/TYPE[n]", "@template"), named
// assets and designer-bound actions.
#include <fmt/format.h>

#include "engine/io/ValueReader.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine::LevelLoad {

namespace {

/// "#id", "#id/TYPE" or "#id/TYPE[n]".
struct ObjectReference {
  // Both views point into the text that was parsed, so that text must outlive this struct.
  std::string_view id;
  // Empty when the reference names the object alone.
  std::string_view type;
  int index = 0;
};

// Splits the reference at its first slash: "#door/Lever[2]" gives the id "door" and leaves
// "Lever[2]" to ParseTypeIndex. The text must not be empty, since its first character is dropped
// unchecked; ReadReference has already seen the '#'.
bool ParseObjectReference(std::string_view text, ObjectReference& out) {
  text.remove_prefix(1);
  std::size_t slash = text.find('/');
  // With no slash, substr up to npos takes the whole rest as the id.
  out.id = text.substr(0, slash);
  if (out.id.empty()) return false;
  return slash == std::string_view::npos || ParseTypeIndex(text.substr(slash + 1), out.type, out.index);
}

// Ends the error about a component that is not there, for example "it has Mover, Lever", so that
// the level's author sees what could be named instead.
std::string ComponentList(const ObjectDecl& object) {
  const ObjectDecl& body = object.Body();
  if (body.components.empty()) return "it has no components";
  std::string list = "it has ";
  for (std::size_t i = 0; i < body.components.size(); ++i) {
    list += (i ? ", " : "") + body.components[i].type->name;
  }
  return list;
}

// The views point at the table's own keys, so they hold only while the table lives unchanged.
template <class Table>
std::vector<std::string_view> KeysOf(const Table& table) {
  std::vector<std::string_view> keys;
  for (const auto& [key, value] : table) keys.push_back(key);
  return keys;
}

/// The kind of argument an action's "arg" gives (None for one that is no argument at all).
ArgumentKind KindOf(const Json& argument) {
  // Integers are tested first because is_number is true for them too: 3 is an Int, 3.0 a Float.
  if (argument.is_number_integer() || argument.is_number_unsigned()) return ArgumentKind::Int;
  if (argument.is_number()) return ArgumentKind::Float;
  if (argument.is_boolean()) return ArgumentKind::Bool;
  if (!argument.is_string()) return ArgumentKind::None;
  // A leading '#' always means an object, so a plain text argument cannot start with one.
  // ReadArgument makes the same distinctions in the same order; the two must stay in step, or a
  // value would be checked as one kind and stored as another.
  return argument.get_ref<const std::string&>().starts_with('#') ? ArgumentKind::Object : ArgumentKind::Text;
}

}  // namespace

const ObjectDecl* ValueReader::FindObject(std::string_view id, const Place& where) {
  auto found = scope_.ids.find(std::string(id));
  if (found != scope_.ids.end()) return found->second;
  // The ids can be many: gather them only while the error is still listed.
  std::string hint = context_.Errors().Full() ? std::string() : context_.Errors().Hint(id, KeysOf(scope_.ids));
  Fail(where, fmt::format("\"#{}\" names no object of this file: expected the id of an object declared in it{}", id,
                          hint));
  // The error is already reported here, so callers that get null just stop without adding their
  // own.
  return nullptr;
}

// Each test runs with or without a destination, and the field is written only in the last step, so
// a reference that fails leaves the field as it was.
void ValueReader::ReadReference(const Json& value, const FieldType& type, void* destination, const Place& where) {
  bool component = type.kind == FieldKind::ComponentRef;
  auto expected = [&] {
    return component ? fmt::format("a reference to a {}: \"#id\", \"#id/TYPE[n]\" or \"@template\"", type.name)
                     : std::string("a reference to an object: \"#id\" or \"@template\"");
  };
  // Tested before the asset rule below: null names nothing, so asset files may use it too, and it
  // clears the field.
  if (value.is_null()) {
    if (destination) type.asRef(destination)->SetHandle({});
    return;
  }
  const std::string* text = value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
  if (text == nullptr || (!text->starts_with('#') && !text->starts_with('@'))) {
    return Fail(where, fmt::format("expected {} or null, found {}", expected(),
                                   text ? "\"" + *text + "\"" : std::string(DescribeJson(value))));
  }
  // Comes after the test of the form, so a number in an asset file is reported as a wrong value,
  // and only a text written like a reference gets this message.
  if (!allowReferences_) return Fail(where, "an asset cannot refer to objects or templates");
  const ObjectDecl* object = nullptr;
  const TemplateFile* templateFile = nullptr;
  ObjectReference reference;
  if (text->starts_with('@')) {
    templateFile = context_.FindTemplate(std::string_view(*text).substr(1), where);
    if (templateFile == nullptr) return;
    // A template reference stands for the template's root object. It cannot carry a type, so
    // `reference` stays empty with index 0, and a component field takes the root's first component
    // that fits.
    object = &templateFile->root;
  } else {
    if (!ParseObjectReference(*text, reference))
      return Fail(where, fmt::format("\"{}\" is not readable: expected {}", *text, expected()));
    // "#door/Mover" in a field that holds an object is refused rather than cut down to "#door";
    // the message shows the shorter form to write.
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
    // Without a written type the field's own type is looked for. A written one may be narrower, as
    // long as it is the field's type or derives from it. Only a written type can be unknown, so
    // the message below always has a name to quote.
    const TypeInfo* named = reference.type.empty() ? &wanted : Registry::Find(reference.type);
    if (named == nullptr || !named->IsA(wanted)) {
      return Fail(where,
                  fmt::format("\"{}\" names the type \"{}\", which is not a {}", *text, reference.type, wanted.name));
    }
    // The search goes through the declaration, not a built object, so a missing component is found
    // while checking as well.
    index = FindDeclaredComponent(*object, *named, reference.index);
    if (index < 0) {
      // For "#door/Mover[1]" on an object with a single Mover this reads: has no Mover component
      // number 1 (counting from 0). Index 0 leaves the number out, since then there is none at
      // all.
      return Fail(where,
                  fmt::format("\"{}\" has no {} component{}: {}", *text, named->name,
                              reference.index ? fmt::format(" number {} (counting from 0)", reference.index) : "",
                              ComponentList(*object)));
    }
  }
  if (destination == nullptr) return;
  // From here on the build is running, and the declaration is exchanged for the object made from
  // it.
  Object* built = templateFile ? context_.BuiltTemplate(*templateFile) : context_.Built(*object);
  // The index was counted over the declared components, so this relies on the built object holding
  // its components in the declared order. When nothing was built the field gets an empty handle.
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
  // The lookup runs without a destination too, so a wrong asset name already shows in the check.
  std::shared_ptr<Asset> asset = context_.FindAsset(type.assetKind, value.get_ref<const std::string&>(), scope_, where);
  if (asset && destination && !type.setAsset(destination, asset)) {
    Fail(where, fmt::format("the asset \"{}\" cannot be used as a {}", asset->name, type.name));
  }
}

// An error in one part does not stop the others where they can still be read, so one pass can
// report an unknown key, a bad target and a bad argument together.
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
  // The target is stored before the call is looked at, so an action with a bad call may be left
  // partly filled; the reported error is what marks it as unusable.
  if (target && action) action->target = context_.Built(*target);
  auto call = value.find("call");
  if (call == value.end() || !call->is_string() || call->get_ref<const std::string&>().empty()) {
    // The place is the action itself when the key is missing, and the key's value when it is there
    // but wrong.
    return Fail(call == value.end() ? where : where / "call", "expected the name of the operation to call as a text");
  }
  const std::string& name = call->get_ref<const std::string&>();
  if (action) action->call = name;
  auto argument = value.find("arg");
  // Without a target there are no operations to compare with, so the call goes unchecked; the
  // argument is still read below for its own errors.
  if (target) CheckCall(*target, name, argument == value.end() ? nullptr : &*argument, where);
  if (argument != value.end()) ReadArgument(*argument, action ? &action->argument : nullptr, where / "arg");
}

// Returns null after reporting the reason. Unlike a reference field, a target must be a plain
// "#id": no null and no template, and all that follows '#' is taken as the id, slash included.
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
    // The first component in declared order that has the operation decides the parameter. The loop
    // still goes on to the end, since the hint for a misspelled call needs the names from all
    // components.
    if (!operation) operation = component.type->FindOperation(call);
    for (const OperationInfo& info : component.type->operations) known.push_back(info.name);
  }
  if (operation == nullptr) {
    return Fail(where / "call", fmt::format("no component of \"#{}\" has an operation \"{}\"{}", target.id, call,
                                            context_.Errors().Hint(call, known)));
  }
  // Every receiver skips a call whose argument does not fit: say so at load instead.
  if (argument == nullptr) {
    // An empty parameter name means the operation takes no argument.
    if (!operation->parameter.empty()) {
      Fail(where, fmt::format("{} takes a {} argument: give it as \"arg\"", call, operation->parameter));
    }
    return;
  }
  if (operation->parameter.empty()) return Fail(where / "arg", fmt::format("{} takes no argument", call));
  if (!ArgumentFits(KindOf(*argument), operation->parameter)) {
    Fail(where / "arg", fmt::format("{} takes a {} argument, found {}", call, operation->parameter, argument->dump()));
  }
}

// With `stored` null the value is only checked. Otherwise the kind is set beside the one member
// that holds the value, and it tells which member to read.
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
    // The id is looked up in both modes, but the built object is asked for only when there is
    // somewhere to store it.
    if (object && stored) stored->kind = ArgumentKind::Object, stored->object = context_.Built(*object);
  } else if (value.is_string()) {
    if (stored) stored->kind = ArgumentKind::Text, stored->text = value.get<std::string>();
  } else {
    // Reached by null, lists and objects, which have no argument kind.
    Fail(where, fmt::format("expected an argument: a number, true or false, a text or \"#id\", found {}",
                            DescribeJson(value)));
  }
}

}  // namespace Waystrike::Engine::LevelLoad
