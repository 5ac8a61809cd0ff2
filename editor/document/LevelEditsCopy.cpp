// Duplicating and deleting objects, and what happens to the "#id" references that name them.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "editor/document/EditEntries.hpp"
#include "editor/document/LevelEdits.hpp"

namespace Waystrike::Editor::Edits {

namespace {

// One replacement in the document's text: begin and end are offsets into the whole text, not into
// the copy, and text is finished JSON, quotes included.
struct TextChange {
  std::size_t begin, end;
  std::string text;
};

using Renames = std::map<std::string, std::string, std::less<>>;

/// The references inside a copy to objects of the copy: "#id" and "#id/TYPE[n]".
void ReferenceChanges(const JsonSpan& value, const Renames& renamed, std::vector<TextChange>& changes) {
  // Goes by the value alone, whatever key holds it: a string counts when the part between "#" and
  // the first "/" is a renamed id. An id missing from the map belongs to an object outside the
  // copy, so that reference stays as it is.
  if (value.IsString() && value.text.starts_with('#')) {
    const std::size_t slash = value.text.find('/');
    // For "#door/TYPE[1]" the slash is at 5, so four characters from 1 give "door" and the rest
    // "/TYPE[1]" is put back after the new id. Without a slash, npos as the count takes everything
    // after "#".
    auto found = renamed.find(std::string_view(value.text).substr(1, slash == std::string::npos ? slash : slash - 1));
    if (found != renamed.end()) {
      const std::string rest = slash == std::string::npos ? "" : value.text.substr(slash);
      changes.push_back({value.begin, value.end, TextJson("#" + found->second + rest)});
    }
  }
  for (const JsonSpan& element : value.elements) ReferenceChanges(element, renamed, changes);
  for (const JsonMember& member : value.members) ReferenceChanges(member.value, renamed, changes);
}

/// The ids of the copy's entries.
void IdChanges(const JsonSpan& entry, const Renames& renamed, std::vector<TextChange>& changes) {
  // Follows only "children", so an "id" key inside a component's fields is left alone. The map
  // must hold each string id met here, since at() throws on a missing one; Duplicate fills it from
  // the same entry.
  if (const JsonSpan* id = entry.Find("id"); id != nullptr && id->IsString()) {
    changes.push_back({id->begin, id->end, TextJson(renamed.at(id->text))});
  }
  if (const JsonSpan* children = entry.Find("children"); children != nullptr) {
    for (const JsonSpan& child : children->elements) IdChanges(child, renamed, changes);
  }
}

/// The edit that clears one reference: a name in a list goes, so does a list's record or action
/// that names it (an enemy spawn, an action targeting it); any other value becomes null.
EditResult ClearReference(EditTransaction& edits, const std::string& pointer) {
  // For "/objects/2/components/0/weapons/1" the parent is a list, and that element goes. For
  // ".../enemies/1/enemy" the parent is a record in a list, and the whole record goes. For
  // ".../components/0/targetWaypoint" the value becomes null.
  const std::string parent = ParentPointer(pointer);
  const JsonSpan* holder = edits.Document().Tree().Find(parent);
  if (holder != nullptr && holder->IsArray()) return edits.Remove(pointer);
  const std::string list = ParentPointer(parent);
  const JsonSpan* entries = edits.Document().Tree().Find(list);
  const std::string listKey = LastSegment(list);
  // Components and objects are list elements too; without this test, clearing one field of a
  // component would remove the component itself.
  const bool inFieldList = listKey != "components" && listKey != "children" && listKey != "objects";
  if (holder != nullptr && holder->IsObject() && entries != nullptr && entries->IsArray() && inFieldList) {
    return edits.Remove(parent);
  }
  return edits.Set(pointer, "null");
}

}  // namespace

EditResult Duplicate(EditContext& context, std::string_view object) {
  const LevelDocument& document = context.edits.Document();
  EditResult refused = EditResult::Done();
  const JsonSpan* entry = Entries::ObjectEntryAt(document, object, refused);
  if (entry == nullptr) return refused;
  std::set<std::string> taken = Entries::Ids(document);
  Renames renamed;
  for (const std::string& id : Entries::IdsIn(*entry)) {
    const std::string fresh = Entries::FreshId(id, taken);
    // Each new id is taken at once, so that two ids of the copy can't be given the same fresh one.
    taken.insert(fresh);
    renamed[id] = fresh;
  }
  std::vector<TextChange> changes;
  ReferenceChanges(*entry, renamed, changes);
  IdChanges(*entry, renamed, changes);
  // Changes run from the last to the first, so one that alters the length never shifts the offsets
  // still to come. With the entry at 100 and changes at 110 and 150, index 50 of the copy is
  // replaced first and index 10 still holds.
  std::sort(changes.begin(), changes.end(), [](const TextChange& a, const TextChange& b) { return a.begin > b.begin; });
  std::string copy = document.Text().substr(entry->begin, entry->end - entry->begin);
  for (const TextChange& change : changes) {
    copy.replace(change.begin - entry->begin, change.end - change.begin, change.text);
  }
  const std::string list = ParentPointer(object);
  // The copy of "/objects/3" goes in at 4, which moves the later siblings up by one but leaves the
  // original's pointer valid.
  const std::size_t at = std::stoul(LastSegment(object)) + 1;
  EditResult added = context.edits.Insert(list, at, copy);
  return added.Ok() ? EditResult::Done(ChildPointer(list, at)) : added;
}

EditResult Delete(EditContext& context, std::string_view object, References references) {
  const LevelDocument& document = context.edits.Document();
  EditResult refused = EditResult::Done();
  const JsonSpan* entry = Entries::ObjectEntryAt(document, object, refused);
  if (entry == nullptr) return refused;
  // Collected before any edit, for the ids of the object and its children together, so a reference
  // to a child also counts.
  const std::vector<std::string> named = Entries::ReferencesTo(document, Entries::IdsIn(*entry), entry->begin, entry->end);
  if (!named.empty() && references == References::Refuse) {
    // The message lists at most five places: with seven, five pointers and " and 2 more".
    const std::size_t shown = std::min<std::size_t>(named.size(), 5);
    return EditResult::Refused(
        EditFault::Referenced, named.front(),
        fmt::format("the object is named at {}{}: change those, or delete it clearing them",
                    fmt::join(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(shown), ", "),
                    named.size() > shown ? fmt::format(" and {} more", named.size() - shown) : ""));
  }
  const std::string target(object);
  // Last first: removing a later value never moves an earlier one's pointer.
  for (auto pointer = named.rbegin(); pointer != named.rend(); ++pointer) {
    // The first failure ends the operation, and nothing here takes back the clearings already made
    // in the transaction.
    if (EditResult cleared = ClearReference(context.edits, *pointer); !cleared.Ok()) return cleared;
  }
  // The object goes last because the collected pointers count it among its siblings: removing
  // "/objects/2" first would turn "/objects/5" into "/objects/4" while references there were still
  // to be cleared.
  return context.edits.Remove(target);
}

}  // namespace Waystrike::Editor::Edits
