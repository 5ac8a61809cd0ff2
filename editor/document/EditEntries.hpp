// Internal to the editing operations: reading object entries of the document (ids, components,
// references) and the small edits several operations share.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/LevelEdits.hpp"

namespace Waystrike::Editor::Entries {

/// The keys an object entry's own keys go before, as the level files order them.
inline const std::vector<std::string_view> kBodyKeys{"components", "children", "overrides"};

/// The object entry at `pointer` (a root or a child of the file), or null with `refused` set.
const JsonSpan* ObjectEntryAt(const LevelDocument& document, std::string_view pointer, EditResult& refused);

/// Every id of the file's object entries.
std::set<std::string> Ids(const LevelDocument& document);
/// The ids of an entry and of its children's entries.
std::vector<std::string> IdsIn(const JsonSpan& entry);
/// An id not in `taken` made from `base` (its trailing digits counted on: wp3 gives wp4, wp5, ...).
std::string FreshId(std::string_view base, const std::set<std::string>& taken);
/// The object's id; one is added (made from its name) when it has none.
EditResult EnsureId(EditTransaction& edits, std::string_view object, std::string& id);

/// The pointers of every string that names one of `ids` ("#id" or "#id/TYPE[n]"), in document
/// order, leaving out those inside [skipBegin, skipEnd) of the text.
std::vector<std::string> ReferencesTo(const LevelDocument& document, const std::vector<std::string>& ids,
                                      std::size_t skipBegin = 0, std::size_t skipEnd = 0);

/// The entry of the object's first component of `type` (or a type derived from it): its own
/// entry in the file, or, for a placed template's, the override entry the live map gives.
bool FindComponent(const EditContext& context, std::string_view object, std::string_view type, ComponentEntry& found);

/// Writes `json` at `field` (a path) of the component, making the override entry (and
/// "overrides") when the component's is missing.
EditResult WriteAt(EditContext& context, const ComponentEntry& component, std::string_view field, std::string_view json);
/// Appends `json` to the list at `field`, making the list when the file has none.
EditResult AppendAt(EditContext& context, const ComponentEntry& component, std::string_view field, std::string_view json);

/// "[x, y, z]" as the level files write numbers.
std::string VectorJson(Engine::Vector3 value);

}  // namespace Waystrike::Editor::Entries
