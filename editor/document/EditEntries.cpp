// Reading object entries and the edits the operations share.
#include "editor/document/EditEntries.hpp"

#include <fmt/format.h>

#include <cctype>

#include "engine/io/SourcePlace.hpp"
#include "engine/math/NumberText.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Editor::Entries {

namespace {

/// "/objects/N" followed by any number of "/children/N".
bool IsObjectPointer(std::string_view pointer) {
  // Segments must alternate between a list name and an index. "/objects/2/children/0" passes;
  // "/objects" fails because it ends where an index is due, and the empty pointer fails because no
  // segment was read.
  bool expectList = true;
  bool first = true;
  while (!pointer.empty()) {
    if (pointer[0] != '/') return false;
    pointer.remove_prefix(1);
    const std::size_t slash = pointer.find('/');
    const std::string_view segment = pointer.substr(0, slash);
    pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
    if (expectList && segment != (first ? "objects" : "children")) return false;
    if (!expectList && (segment.empty() || segment.find_first_not_of("0123456789") != std::string_view::npos)) return false;
    first = false;
    expectList = !expectList;
  }
  return !first && expectList;
}

// Adds an entry's own id before those of its children, at any depth. An entry without a string id
// adds nothing itself, but its children are still visited. Repeated ids are kept.
void CollectIds(const JsonSpan& entry, std::vector<std::string>& ids) {
  if (!entry.IsObject()) return;
  if (const JsonSpan* id = entry.Find("id"); id != nullptr && id->IsString()) ids.push_back(id->Text());
  if (const JsonSpan* children = entry.Find("children"); children != nullptr) {
    for (const JsonSpan& child : children->elements) CollectIds(child, ids);
  }
}

// Walks the whole tree depth first, extending the pointer at each step, so the results come out in
// document order.
void CollectReferences(const JsonSpan& value, const std::string& pointer, const std::set<std::string, std::less<>>& ids,
                       std::size_t skipBegin, std::size_t skipEnd, std::vector<std::string>& found) {
  // A value lying wholly inside the skipped range is dropped with everything below it. An empty
  // range, such as the default 0 to 0, skips nothing.
  if (value.begin >= skipBegin && value.end <= skipEnd && skipBegin < skipEnd) return;
  if (value.IsString() && value.text.starts_with('#')) {
    // For "#wp3/TYPE[0]" the slash is at 4, so 3 characters from position 1 give "wp3". Without a
    // slash the count is huge and substr clamps it to the rest of the text.
    const std::string_view named = std::string_view(value.text).substr(1, value.text.find('/') - 1);
    if (ids.find(named) != ids.end()) found.push_back(pointer);
  }
  for (std::size_t i = 0; i < value.elements.size(); ++i) {
    CollectReferences(value.elements[i], ChildPointer(pointer, i), ids, skipBegin, skipEnd, found);
  }
  for (const JsonMember& member : value.members) {
    CollectReferences(member.value, ChildPointer(pointer, member.key), ids, skipBegin, skipEnd, found);
  }
}

/// Letters, digits, '_' and '-' of a name, as an id may be written without surprise.
std::string IdFromName(std::string_view name) {
  // "Big Door" gives "bigDoor": other characters are dropped and only the first one kept is
  // lowered. A name with nothing usable gives "object". The result may already be taken, which the
  // caller must check.
  std::string id;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') id += c;
  }
  if (!id.empty()) id[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(id[0])));
  return id.empty() ? "object" : id;
}

}  // namespace

// The pointer's form is tested as well as the value, so a component entry is refused although it
// too is a JSON object. On success `refused` is left untouched.
const JsonSpan* ObjectEntryAt(const LevelDocument& document, std::string_view pointer, EditResult& refused) {
  const JsonSpan* entry = IsObjectPointer(pointer) ? document.Tree().Find(pointer) : nullptr;
  if (entry == nullptr || !entry->IsObject()) {
    refused = EditResult::Refused(EditFault::NoSuchValue, std::string(pointer), "the file has no object entry here");
    return nullptr;
  }
  return entry;
}

std::set<std::string> Ids(const LevelDocument& document) {
  std::vector<std::string> ids;
  if (const JsonSpan* roots = document.Tree().Find("/objects"); roots != nullptr) {
    for (const JsonSpan& root : roots->elements) CollectIds(root, ids);
  }
  // Without an "objects" key the root itself is read as the single object entry.
  if (document.Tree().Root().IsObject() && document.Tree().Root().Find("objects") == nullptr) {
    CollectIds(document.Tree().Root(), ids);  // a template file: one object
  }
  return {ids.begin(), ids.end()};
}

std::vector<std::string> IdsIn(const JsonSpan& entry) {
  std::vector<std::string> ids;
  CollectIds(entry, ids);
  return ids;
}

std::string FreshId(std::string_view base, const std::set<std::string>& taken) {
  std::size_t digits = base.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1]))) --digits;
  // A base made of digits alone has no stem left, so "12" goes on as "object13".
  const std::string stem = digits == 0 ? std::string("object") : std::string(base.substr(0, digits));
  const std::string_view number = base.substr(digits);
  // A base without a number starts at 2, so "door" gives "door2". More than 9 digits also start at
  // 2, which keeps stoul and the addition within range even where unsigned long has 32 bits.
  // Leading zeros are lost: "wp007" gives "wp8".
  unsigned long next = number.empty() || number.size() > 9 ? 2 : std::stoul(std::string(number)) + 1;
  while (taken.count(stem + std::to_string(next)) > 0) ++next;
  return stem + std::to_string(next);
}

// An id already present is returned without any edit. Otherwise one is made from the name and made
// unique against the whole document: "Door 2" gives "door2", or "door3" if that is taken. `id` is
// filled in before the edit, so check the result before using it.
EditResult EnsureId(EditTransaction& edits, std::string_view object, std::string& id) {
  EditResult refused = EditResult::Done();
  const JsonSpan* entry = ObjectEntryAt(edits.Document(), object, refused);
  if (entry == nullptr) return refused;
  if (const JsonSpan* own = entry->Find("id"); own != nullptr && own->IsString()) {
    id = own->Text();
    return EditResult::Done();
  }
  const JsonSpan* name = entry->Find("name");
  const std::set<std::string> taken = Ids(edits.Document());
  id = IdFromName(name != nullptr ? name->Text() : "");
  if (taken.count(id) > 0) id = FreshId(id, taken);
  std::vector<std::string_view> first;
  if (!entry->members.empty()) first.push_back(entry->members.front().key);
  return edits.Put(object, "id", TextJson(id), first);
}

std::vector<std::string> ReferencesTo(const LevelDocument& document, const std::vector<std::string>& ids,
                                      std::size_t skipBegin, std::size_t skipEnd) {
  std::vector<std::string> found;
  const std::set<std::string, std::less<>> named(ids.begin(), ids.end());
  if (!named.empty()) CollectReferences(document.Tree().Root(), "", named, skipBegin, skipEnd, found);
  return found;
}

// Searches the file's own component entries first and the live object's overrides second, so an
// own entry wins when both match. An unknown type name finds nothing.
bool FindComponent(const EditContext& context, std::string_view object, std::string_view type, ComponentEntry& found) {
  const Engine::TypeInfo* wanted = Engine::Registry::Find(type);
  if (wanted == nullptr) return false;
  const std::string pointer(object);
  if (const JsonSpan* components = context.edits.Document().Tree().Find(ChildPointer(pointer, "components"))) {
    for (std::size_t i = 0; i < components->elements.size(); ++i) {
      const JsonSpan* typeName = components->elements[i].Find("type");
      const Engine::TypeInfo* own = typeName != nullptr ? Engine::Registry::Find(typeName->Text()) : nullptr;
      if (own != nullptr && own->IsA(*wanted)) {
        found = {ChildPointer(ChildPointer(pointer, "components"), i), own, {}};
        return true;
      }
    }
  }
  if (const Engine::Object* live = context.map.ObjectAt(object)) {
    for (const Engine::Component* component : live->Components()) {
      const ComponentEntry* entry = context.map.EntryOf(component);
      // Components without an override entry are passed over, as `found` must lead to a place that
      // WriteAt can write to.
      if (entry != nullptr && entry->IsOverride() && component->Type().IsA(*wanted)) {
        found = *entry;
        return true;
      }
    }
  }
  return false;
}

// A value already in the file is replaced in place. Otherwise the missing key is added to its
// parent, which must exist by then: for "enemies/2/enemy" that is the entry "enemies/2". List
// entries are never made here, only the override levels.
EditResult WriteAt(EditContext& context, const ComponentEntry& component, std::string_view field, std::string_view json) {
  EditTransaction& edits = context.edits;
  const std::string full = component.pointer + "/" + std::string(field);
  if (edits.Document().Tree().Find(full) != nullptr) return edits.Set(full, json);
  if (component.IsOverride()) {
    const std::string object = component.ObjectPointer();
    const std::string overrides = ChildPointer(object, "overrides");
    // The outer level must be made before the inner one, since each AddKey needs its holder in the
    // file. A failure at either level ends the write with that result.
    if (edits.Document().Tree().Find(overrides) == nullptr) {
      if (EditResult made = edits.AddKey(object, "overrides", "{}"); !made.Ok()) return made;
    }
    if (edits.Document().Tree().Find(component.pointer) == nullptr) {
      if (EditResult made = edits.AddKey(overrides, component.overrideKey, "{}"); !made.Ok()) return made;
    }
  }
  const std::string parent = ParentPointer(full);
  // Looked up only after the additions above, so that it finds an override entry just made. A
  // holder that is a list means the path ends in an index the list does not have.
  const JsonSpan* holder = edits.Document().Tree().Find(parent);
  if (holder == nullptr || !holder->IsObject()) {
    return EditResult::Refused(EditFault::NoSuchValue, full,
                               holder == nullptr ? "the file has no entry here: add the list's entry first"
                                                 : "no such entry in the list");
  }
  return edits.AddKey(parent, LastSegment(full), json);
}

EditResult AppendAt(EditContext& context, const ComponentEntry& component, std::string_view field, std::string_view json) {
  const std::string full = component.pointer + "/" + std::string(field);
  const JsonSpan* list = context.edits.Document().Tree().Find(full);
  // With no list in the file, a list holding this one value is written through WriteAt, which also
  // makes any missing override levels. Otherwise the value goes in at index size, behind the last
  // element.
  if (list == nullptr) return WriteAt(context, component, field, "[" + std::string(json) + "]");
  if (!list->IsArray()) return EditResult::Refused(EditFault::WrongKind, full, "expected a list here");
  return context.edits.Insert(full, list->elements.size(), json);
}

std::string VectorJson(Engine::Vector3 value) {
  // A plain widening to double would turn 0.1f into 0.10000000149011612, so each component goes
  // through ShortestDouble first.
  auto number = [](float x) { return NumberJson(Engine::NumberText::ShortestDouble(x)); };
  return fmt::format("[{}, {}, {}]", number(value.x), number(value.y), number(value.z));
}

}  // namespace Waystrike::Editor::Entries
