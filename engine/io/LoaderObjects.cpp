// The check phase, continued: the objects of a file, their keys, ids, components, children,
// placed templates and overrides.
#include <fmt/format.h>

#include <algorithm>

#include "engine/io/Loader.hpp"

namespace Waystrike::Engine::LevelLoad {

namespace {

// Turns the JSON of a file's objects into a tree of ObjectDecl records and reports what is wrong
// with it, building no object. DeclareObjects, DeclareObject and DeclareContents call one another
// down the tree; an object that names a template goes through DeclarePlacement instead and takes
// its contents from that template. Errors are collected in errors_ while the walk goes on, and
// passing the object limit stops it. The records point into the JSON and into the template
// declarations, so both must outlive them.
constexpr std::string_view kFileKeys[] = {"$schema", "assets"};

std::vector<std::string_view> ObjectKeyList() { return {std::begin(kObjectKeys), std::end(kObjectKeys)}; }

std::vector<std::string_view> ComponentTypeNames() {
  std::vector<std::string_view> names;
  for (const TypeInfo* type : Registry::All()) names.push_back(type->name);
  return names;
}

std::string ChildList(const ObjectDecl& object) {
  std::vector<std::string_view> names;
  for (const ObjectDecl& child : object.Body().children) names.push_back(child.name);
  return names.empty() ? "it has no children" : fmt::format("it has \"{}\"", fmt::join(names, "\", \""));
}

// Searches Body() because a placed object has no children in its own record: DeclarePlacement
// never fills them. Of two children with the same name the first is found.
const ObjectDecl* FindChildDecl(const ObjectDecl& object, std::string_view name) {
  for (const ObjectDecl& child : object.Body().children) {
    if (child.name == name) return &child;
  }
  return nullptr;
}

}  // namespace

void Loader::DeclareObjects(const Json& list, const Place& where, FileScope& scope, std::vector<ObjectDecl>& out) {
  if (!list.is_array()) {
    errors_.Add(where, fmt::format("expected an array of objects, found {}", DescribeJson(list)));
    return;
  }
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size() && !tooManyObjects_; ++i) {
    ObjectDecl object;
    if (DeclareObject(list[i], (where / i).ToWhere(), scope, object, {})) out.push_back(std::move(object));
  }
}

// False means there is nothing to keep: the entry is no object, or the object limit is passed.
// Errors in single keys still give true, so the object stays in the tree for the later checks.
bool Loader::DeclareObject(const Json& entry, Where place, FileScope& scope, ObjectDecl& out,
                           std::string_view fallbackName) {
  if (!entry.is_object()) {
    errors_.Add(place, fmt::format("expected an object, found {}", DescribeJson(entry)));
    return false;
  }
  if (!AddObjects(1, place)) return false;
  out.json = &entry;
  // A parent takes its number before its children. With the counter at 0, a root gets 0 and its
  // two childless children get 1 and 2.
  out.index = scope.declared++;
  out.where = std::move(place);
  const Where& where = out.where;
  CheckObjectKeys(entry, where, scope);
  if (const Json* id = TextKey(entry, "id", where)) {
    out.id = id->get<std::string>();
    if (out.id.empty() || out.id.find('/') != std::string::npos || out.id.front() == '#' || out.id.front() == '@') {
      errors_.Add(where / "id", "expected an id: a non-empty text without '/', not starting with '#' or '@'");
    }
  }
  if (const Json* path = TextKey(entry, "template", where)) {
    DeclarePlacement(entry, path->get<std::string>(), where, out);
  } else {
    DeclareContents(entry, where, scope, out);
  }
  const Json* name = TextKey(entry, "name", where);
  // Without a name the object takes its id, then the root name of the placed template, then
  // `fallbackName`. This has to follow the placement, which finds the template; while the children
  // are being declared, their parent's name is still empty.
  out.name = name              ? name->get<std::string>()
             : !out.id.empty() ? out.id
             : out.placed      ? out.placed->root.name
                               : std::string(fallbackName);
  if (out.name.empty() && !name) {
    errors_.Add(where, "expected an \"id\" or a \"name\" for this object");
  } else if (out.name.find('/') != std::string::npos) {
    errors_.Add(where / "name", "expected a name without '/' (paths use it to separate names)");
  }
  return true;
}

// Adds first and compares after, and the flag stays set, so the limit is reported once. With a
// limit of 100000 and 99998 objects counted, placing a template of 5 adds 1 for 99999, then 4 for
// 100003, which is the error.
bool Loader::AddObjects(std::size_t count, const Where& where) {
  if (tooManyObjects_) return false;
  objectCount_ += count;
  if (objectCount_ <= limits_.maxObjects) return true;
  errors_.Add(where, fmt::format("more than {} objects in one level (templates count with all their objects, once "
                                 "for the template and once for each copy placed)",
                                 limits_.maxObjects));
  tooManyObjects_ = true;
  return false;
}

// A placed template counts with its stored total and is not walked again. A root with one plain
// child and one placed template of 5 objects gives 1 + 1 + 5 = 7.
std::size_t Loader::TreeSize(const ObjectDecl& object) {
  if (object.placed) return object.placed->objects;
  std::size_t size = 1;
  for (const ObjectDecl& child : object.children) size += TreeSize(child);
  return size;
}

// Null stands for a missing key as well as for a value that is no text; only the second adds an
// error.
const Json* Loader::TextKey(const Json& entry, std::string_view key, const Where& where) {
  auto found = entry.find(key);
  if (found == entry.end()) return nullptr;
  if (found->is_string()) return &*found;
  errors_.Add(where / key, fmt::format("expected a text, found {}", DescribeJson(*found)));
  return nullptr;
}

void Loader::CheckObjectKeys(const Json& entry, const Where& where, const FileScope& scope) {
  // An empty pointer means the object is the whole document, as in a template file. Only there may
  // the file's own keys stand beside the object's.
  bool isTemplateFile = where.pointer.empty();
  for (const auto& [key, value] : entry.items()) {
    bool fileKey = isTemplateFile && std::find(std::begin(kFileKeys), std::end(kFileKeys), key) != std::end(kFileKeys);
    if (!fileKey && std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
      errors_.Add(where / key, fmt::format("an object has no key \"{}\"{}", key, errors_.Hint(key, ObjectKeyList())));
    }
  }
  TextKey(entry, "tag", where);
  if (auto active = entry.find("active"); active != entry.end() && !active->is_boolean()) {
    errors_.Add(where / "active", fmt::format("expected true or false, found {}", DescribeJson(*active)));
  }
  for (std::string_view key : {"position", "rotation", "scale"}) {
    if (auto value = entry.find(key); value != entry.end()) {
      const FieldType& type = key == "rotation" ? FieldTypeOf<Quaternion>() : FieldTypeOf<Vector3>();
      ValueReader(*this, scope).Read(*value, type, nullptr, Place(where) / key);
    }
  }
}

void Loader::DeclarePlacement(const Json& entry, const std::string& path, const Where& where, ObjectDecl& out) {
  if (where.pointer.empty()) {
    errors_.Add(where / "template",
                "a template file's own object cannot place a template: place it as a child instead");
    return;
  }
  out.placed = PlaceTemplate(path, where / "template");
  // The result can be ignored: past the limit, tooManyObjects_ ends the loop in DeclareObjects.
  if (out.placed) AddObjects(out.placed->objects - 1, where);  // the placing object counted itself
  for (std::string_view key : {"components", "children"}) {
    if (entry.contains(key)) {
      errors_.Add(where / key,
                  fmt::format("a placed template brings its own {}; change their fields under \"overrides\"", key));
    }
  }
  if (auto overrides = entry.find("overrides"); out.placed && overrides != entry.end()) {
    DeclareOverrides(*overrides, where / "overrides", out);
  }
}

void Loader::DeclareContents(const Json& entry, const Where& where, FileScope& scope, ObjectDecl& out) {
  if (entry.contains("overrides")) {
    errors_.Add(where / "overrides", "\"overrides\" needs a \"template\" to apply to");
  }
  if (auto components = entry.find("components"); components != entry.end()) {
    DeclareComponents(*components, Place(where) / "components", out);
  }
  if (auto children = entry.find("children"); children != entry.end()) {
    DeclareObjects(*children, Place(where) / "children", scope, out.children);
  }
}

void Loader::DeclareComponents(const Json& list, const Place& where, ObjectDecl& out) {
  if (!list.is_array()) {
    errors_.Add(where, fmt::format("expected an array of components, found {}", DescribeJson(list)));
    return;
  }
  out.components.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Place at = where / i;
    const Json& entry = list[i];
    auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      errors_.Add(at, "expected a component: an object with \"type\" and the type's fields");
      continue;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = Registry::Find(typeName);
    if (info == nullptr) {
      errors_.Add(at / "type", fmt::format("unknown component type \"{}\"{}", typeName,
                                           errors_.Hint(typeName, ComponentTypeNames())));
    } else if (!info->create) {
      errors_.Add(at / "type", fmt::format("{} cannot be added: it is an abstract type", typeName));
    } else {
      // Only the type is settled here; the fields stay as JSON. Rejected entries are left out, so
      // positions can shift: if entry 0 has an unknown type, entry 1 becomes component 0, while
      // its stored place still says 1.
      out.components.push_back({info, &entry, at.ToWhere()});
    }
  }
}

// Resolves each key against the declaration of the placed template. For "Arm/Hand/Light[1]" the
// loop steps to the child Arm, then to its child Hand, and leaves "Light[1]" as the component. A
// key without a slash, such as "Light", means a component of the template's root.
void Loader::DeclareOverrides(const Json& overrides, const Where& where, ObjectDecl& out) {
  if (!overrides.is_object()) {
    errors_.Add(where, fmt::format("expected an object of \"CHILD/PATH/TYPE[n]\": {{ fields }}, found {}",
                                   DescribeJson(overrides)));
    return;
  }
  for (const auto& [key, fields] : overrides.items()) {
    Where at = where / key;
    const ObjectDecl* object = &out.placed->root;
    std::string_view rest = key;
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos && object; slash = rest.find('/')) {
      const ObjectDecl* child = FindChildDecl(*object, rest.substr(0, slash));
      if (child == nullptr) {
        errors_.Add(at, fmt::format("the object \"{}\" of the template \"{}\" has no child \"{}\": {}", object->name,
                                    out.placed->path, rest.substr(0, slash), ChildList(*object)));
      }
      // A null child ends the loop through its condition, and the key is then skipped, its error
      // already added.
      object = child;
      rest.remove_prefix(slash + 1);
    }
    if (object == nullptr) continue;
    std::string_view typeName;
    int index = 0;
    const TypeInfo* type = ParseTypeIndex(rest, typeName, index) ? Registry::Find(typeName) : nullptr;
    // A malformed ending, an unknown type and a component the object lacks all end below zero and
    // share one error.
    int component = type ? FindDeclaredComponent(*object, *type, index) : -1;
    if (component < 0) {
      errors_.Add(
          at,
          fmt::format(
              "the object \"{}\" of the template \"{}\" has no component \"{}\": expected CHILD/PATH/TYPE or TYPE[n]{}",
              object->name, out.placed->path, rest, errors_.Hint(typeName, ComponentTypeNames())));
    } else if (!fields.is_object()) {
      errors_.Add(at, fmt::format("expected an object of {} fields, found {}", type->name, DescribeJson(fields)));
    } else {
      // The change is recorded with the placing object and only points at the template's
      // declaration, so other copies of the template are unaffected.
      out.overrides.push_back({object, static_cast<std::size_t>(component), &fields, std::move(at)});
    }
  }
}

// Run this once the objects have reached their final place, since the map keeps their addresses.
// It does not enter placed templates, so two copies of one template do not clash over ids.
void Loader::IndexIds(const ObjectDecl& object, FileScope& scope) {
  if (!object.id.empty()) {
    // An existing entry is left alone: the first object keeps the id, and the later one gets the
    // error.
    auto [existing, added] = scope.ids.emplace(object.id, &object);
    if (!added) {
      errors_.Add(
          *object.where.file, (object.where / "id").pointer,
          fmt::format("the id \"{}\" is already used by the object at {}", object.id, existing->second->where.pointer));
    }
  }
  for (const ObjectDecl& child : object.children) IndexIds(child, scope);
}

}  // namespace Waystrike::Engine::LevelLoad
