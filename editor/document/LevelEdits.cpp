// The operations on one object: its pose, its components' fields, its components, and new
// objects from the palette. Duplicating and deleting are in LevelEditsCopy.cpp, the route's in
// LevelEditsRoute.cpp.
#include "editor/document/LevelEdits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "editor/document/EditEntries.hpp"
#include "engine/io/NameMatch.hpp"

namespace Waystrike::Editor {

namespace Edits {

namespace {

// Shared by Move and Rotate, which differ only in the key. ObjectEntryAt fills `refused` when the
// pointer names no object entry.
EditResult Pose(EditContext& context, std::string_view object, std::string_view key, Engine::Vector3 value) {
  EditResult refused = EditResult::Done();
  if (Entries::ObjectEntryAt(context.edits.Document(), object, refused) == nullptr) return refused;
  // JSON has no way to write NaN or infinity. The refusal points at the key, even if the file does
  // not have it yet.
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z)) {
    return EditResult::Refused(EditFault::WrongValue, ChildPointer(object, key), "expected finite numbers");
  }
  return context.edits.Put(object, key, Entries::VectorJson(value), Entries::kBodyKeys);
}

/// The field's path checked against the component's type; refused with the field's pointer.
EditResult Found(const ComponentEntry& component, std::string_view field, FieldAt& at) {
  // Callers read component.type after this succeeds, so the null case must be refused here.
  if (component.type == nullptr) return EditResult::Refused(EditFault::UnknownType, component.pointer, "no component type");
  EditResult found = FindField(*component.type, field, at);
  if (found.Ok()) return found;
  // FindField sees only the type and the path inside it, so its refusal is given the full pointer.
  // The field is appended as it is, because ChildPointer would escape the slashes of a path with
  // several segments.
  return EditResult::Refused(found.Fault(), component.pointer + "/" + std::string(field), found.Message());
}

std::vector<std::string_view> TypeNames() {
  std::vector<std::string_view> names;
  for (const Engine::TypeInfo* type : Engine::Registry::All()) names.push_back(type->name);
  return names;
}

}  // namespace

EditResult Move(EditContext& context, std::string_view object, Engine::Vector3 position) {
  return Pose(context, object, "position", position);
}

EditResult Rotate(EditContext& context, std::string_view object, Engine::Vector3 degrees) {
  return Pose(context, object, "rotation", degrees);
}

EditResult SetField(EditContext& context, const ComponentEntry& component, std::string_view field,
                    const FieldValue& value) {
  // Found fills `at` with the field's type and note, by which the value is turned into JSON text.
  // Nothing is written until that has succeeded.
  FieldAt at;
  if (EditResult found = Found(component, field, at); !found.Ok()) return found;
  std::string json;
  const std::string what = fmt::format("{}.{}", component.type->name, field);
  if (EditResult written = WriteFieldValue(*at.type, at.field->note, value, what, json); !written.Ok()) {
    return EditResult::Refused(written.Fault(), component.pointer + "/" + std::string(field), written.Message());
  }
  return Entries::WriteAt(context, component, field, json);
}

EditResult SetFieldJson(EditContext& context, const ComponentEntry& component, std::string_view field,
                        std::string_view json) {
  // Only the field's path is checked here, not whether the JSON suits its type. Under
  // LevelEditor::Run, a value that stops a loaded level from loading is rolled back.
  FieldAt at;
  if (EditResult found = Found(component, field, at); !found.Ok()) return found;
  return Entries::WriteAt(context, component, field, json);
}

EditResult SetReference(EditContext& context, const ComponentEntry& component, std::string_view field,
                        std::string_view target) {
  std::string id;
  // The target gets its id in the same transaction as the field's write, so if SetField refuses,
  // both are undone and both are one undo step.
  if (EditResult named = Entries::EnsureId(context.edits, target, id); !named.Ok()) return named;
  return SetField(context, component, field, FieldValue::Text("#" + id));
}

EditResult ResetField(EditContext& context, const ComponentEntry& component, std::string_view field) {
  FieldAt at;
  if (EditResult found = Found(component, field, at); !found.Ok()) return found;
  const std::string full = component.pointer + "/" + std::string(field);
  // A field the file does not mention has nothing to remove, and is refused rather than reported
  // as done.
  if (context.edits.Document().Tree().Find(full) == nullptr) {
    return EditResult::Refused(EditFault::NoSuchValue, full, "the file does not set it: it has its default already");
  }
  if (EditResult removed = context.edits.Remove(full); !removed.Ok()) return removed;
  // An override entry left empty says nothing: it goes, and "overrides" with it when that empties.
  const JsonSpan* entry = context.edits.Document().Tree().Find(component.pointer);
  // The entry was looked up after the removal because each edit replaces the tree. For an
  // override, `"overrides": {"A": {"x": 1}}` with x reset becomes `{"A": {}}`, then `{}`, and then
  // the key "overrides" goes as well. A component of the object's own keeps its entry even when
  // empty.
  if (!component.IsOverride() || entry == nullptr || !entry->members.empty()) return EditResult::Done();
  if (EditResult removed = context.edits.Remove(component.pointer); !removed.Ok()) return removed;
  const std::string overrides = ParentPointer(component.pointer);
  const JsonSpan* rest = context.edits.Document().Tree().Find(overrides);
  return rest != nullptr && rest->members.empty() ? context.edits.Remove(overrides) : EditResult::Done();
}

EditResult AddComponent(EditContext& context, std::string_view object, std::string_view type) {
  EditResult refused = EditResult::Done();
  const JsonSpan* entry = Entries::ObjectEntryAt(context.edits.Document(), object, refused);
  if (entry == nullptr) return refused;
  const Engine::TypeInfo* info = Engine::Registry::Find(type);
  // A type can be registered and still have no `create`; such a type is refused like an unknown
  // one.
  if (info == nullptr || !info->create) {
    return EditResult::Refused(EditFault::UnknownType, std::string(object),
                               fmt::format("no component type \"{}\" can be added{}", type,
                                           Engine::DidYouMean(type, TypeNames())));
  }
  if (entry->Find("template") != nullptr) {
    return EditResult::Refused(EditFault::NotAllowed, std::string(object),
                               "a placed template brings its own components: change them under \"overrides\"");
  }
  // Doubled braces are fmt's escape for single ones, so the text is `{ "type": "..." }`, with no
  // fields set.
  const std::string json = fmt::format("{{ \"type\": {} }}", TextJson(info->name));
  const std::string list = ChildPointer(object, "components");
  if (const JsonSpan* components = entry->Find("components"); components != nullptr) {
    // Read before the insert, which replaces the tree that `components` points into. The old size
    // is also the new element's index, used for the pointer returned.
    const std::size_t end = components->elements.size();
    EditResult added = context.edits.Insert(list, end, json);
    return added.Ok() ? EditResult::Done(ChildPointer(list, end)) : added;
  }
  // Without a list, one is written with the new component as element 0, above "children" if the
  // object has that key.
  EditResult added = context.edits.Put(object, "components", "[" + json + "]", {"children"});
  return added.Ok() ? EditResult::Done(ChildPointer(list, 0)) : added;
}

EditResult RemoveComponent(EditContext& context, const ComponentEntry& component) {
  if (component.IsOverride()) {
    return EditResult::Refused(EditFault::NotAllowed, component.pointer,
                               "a placed template's component stays with its template: switch it off "
                               "(\"enabled\": false) or reset its overrides");
  }
  if (context.edits.Document().Tree().Find(component.pointer) == nullptr) {
    return EditResult::Refused(EditFault::NoSuchValue, component.pointer, "the file has no component entry here");
  }
  return context.edits.Remove(component.pointer);
}

EditResult AddFromTemplate(EditContext& context, std::string_view templatePath, std::string_view parent,
                           Engine::Vector3 position) {
  std::string error;
  // The path is resolved only to make sure that the template can be found; the entry stores the
  // path as given.
  if (!context.content.TemplatePath(templatePath, error)) return EditResult::Refused(EditFault::NoFile, "", error);
  // A reference to the live document, so each Tree() call below sees the text as it then stands.
  const LevelDocument& document = context.edits.Document();
  // The part after the last slash, "crate" of "props/crate". Without a slash, rfind gives npos and
  // adding 1 wraps to 0, which takes the whole path.
  const std::string name(templatePath.substr(templatePath.rfind('/') + 1));
  const std::string id = Entries::FreshId(name, Entries::Ids(document));
  const std::string json = fmt::format("{{ \"id\": {}, \"template\": {}, \"position\": {} }}", TextJson(id),
                                       TextJson(templatePath), Entries::VectorJson(position));
  std::string list = parent.empty() ? std::string("/objects") : ChildPointer(parent, "children");
  if (!parent.empty()) {
    EditResult refused = EditResult::Done();
    const JsonSpan* entry = Entries::ObjectEntryAt(document, parent, refused);
    if (entry == nullptr) return refused;
    if (entry->Find("template") != nullptr) {
      return EditResult::Refused(EditFault::NotAllowed, std::string(parent),
                                 "a placed template brings its own children: add the object beside it");
    }
    // A parent without children gets the list and its first element in one edit. Otherwise the
    // code below appends to the existing list, as it does for the top level's "/objects".
    if (entry->Find("children") == nullptr) {
      EditResult added = context.edits.Put(parent, "children", "[" + json + "]");
      return added.Ok() ? EditResult::Done(ChildPointer(list, 0)) : added;
    }
  }
  const JsonSpan* siblings = document.Tree().Find(list);
  if (siblings == nullptr) return EditResult::Refused(EditFault::NoSuchValue, list, "the file has no list of objects here");
  // The index is taken before Insert replaces the tree that `siblings` points into.
  const std::size_t end = siblings->elements.size();
  EditResult added = context.edits.Insert(list, end, json);
  return added.Ok() ? EditResult::Done(ChildPointer(list, end)) : added;
}

}  // namespace Edits

std::vector<std::string> TemplatePalette(const Engine::ContentFolder& content) {
  // The set sorts the names and lists a template found under several roots once.
  std::set<std::string> names;
  for (const std::filesystem::path& root : content.Roots()) {
    // The error belongs to one root: a folder that is missing or cannot be listed ends its own
    // walk without throwing, and the other roots are still read.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::string name = content.TemplateName(it->path());
      if (it->is_regular_file(error) && !name.empty()) names.insert(name);
    }
  }
  return {names.begin(), names.end()};
}

}  // namespace Waystrike::Editor
