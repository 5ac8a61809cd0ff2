// Building the route by hand: a waypoint after another, and what a waypoint brings on arrival
// (enemies, pickups, crossroads arrows).
#include <fmt/format.h>

#include "editor/document/EditEntries.hpp"
#include "editor/document/LevelEdits.hpp"

namespace Waystrike::Editor::Edits {

namespace {

/// How far ahead a waypoint with nowhere to go yet gets its successor, in scene units.
constexpr float kStepAhead = 5;

// Falls back as a whole when the value is missing or isn't a list of three, and per axis when an
// element gives no number, so a caller gets a usable vector in either case.
Engine::Vector3 VectorOf(const JsonSpan* value, Engine::Vector3 fallback) {
  if (value == nullptr || !value->IsArray() || value->elements.size() != 3) return fallback;
  Engine::Vector3 read = fallback;
  for (int i = 0; i < 3; ++i) {
    if (std::optional<double> number = value->elements[static_cast<std::size_t>(i)].Number()) {
      read[i] = static_cast<float>(*number);
    }
  }
  return read;
}

/// The entry among `siblings` whose id `reference` ("#id") names, or null.
const JsonSpan* SiblingNamed(const JsonSpan& siblings, std::string_view reference) {
  // The whole string must match, so "#id/TYPE[n]" finds nothing; of two siblings with the same id
  // the first is used.
  for (const JsonSpan& sibling : siblings.elements) {
    const JsonSpan* id = sibling.Find("id");
    if (id != nullptr && reference == "#" + id->Text()) return &sibling;
  }
  return nullptr;
}

/// Where the new waypoint stands: half way to the first next waypoint when that is a sibling,
/// else a step ahead along the waypoint's facing.
Engine::Vector3 PlaceAfter(const JsonSpan& entry, const JsonSpan& siblings, const JsonSpan* next) {
  // From (0, 0, 0) with the next waypoint at (4, 0, 8) the new one stands at (2, 0, 4). A next
  // waypoint without a position reads as being here, so the new one lands on the given one.
  const Engine::Vector3 here = VectorOf(entry.Find("position"), {0, 0, 0});
  if (next != nullptr && next->IsArray() && !next->elements.empty()) {
    // Positions are local to the parent, so only a sibling's can be averaged with this one. Only
    // the first next waypoint counts, even where the route branches.
    if (const JsonSpan* following = SiblingNamed(siblings, next->elements.front().Text())) {
      return (here + VectorOf(following->Find("position"), here)) * 0.5f;
    }
  }
  const Engine::Quaternion facing = Engine::Math::FromEuler(VectorOf(entry.Find("rotation"), {0, 0, 0}));
  return here + Engine::Math::Forward(facing) * kStepAhead;
}

// Shared entry check of both route operations: `found` may be used only when the result is Ok. A
// bad pointer is refused with the reason from ObjectEntryAt, an object lacking the component with
// WrongKind.
EditResult WaypointOf(EditContext& context, std::string_view waypoint, ComponentEntry& found) {
  EditResult refused = EditResult::Done();
  if (Entries::ObjectEntryAt(context.edits.Document(), waypoint, refused) == nullptr) return refused;
  if (Entries::FindComponent(context, waypoint, "WSKWaypoint", found)) return EditResult::Done();
  return EditResult::Refused(EditFault::WrongKind, std::string(waypoint), "the object has no WSKWaypoint");
}

/// Whether the list at `list` has an entry naming `reference`, itself or as its record's `key`.
bool Lists(const LevelDocument& document, const std::string& list, std::string_view key, const std::string& reference) {
  // An empty key compares the entries themselves, as in "pickups": ["#ammo"]; with the key "enemy"
  // it looks inside records, as in "enemies": [{ "enemy": "#guard" }]. A missing list names
  // nothing.
  const JsonSpan* entries = document.Tree().Find(list);
  if (entries == nullptr) return false;
  for (const JsonSpan& entry : entries->elements) {
    const JsonSpan* named = key.empty() ? &entry : entry.Find(key);
    if (named != nullptr && named->Text() == reference) return true;
  }
  return false;
}

}  // namespace

EditResult AddWaypointAfter(EditContext& context, std::string_view waypoint) {
  ComponentEntry route;
  if (EditResult found = WaypointOf(context, waypoint, route); !found.Ok()) return found;
  std::string id;
  // This may edit the document, so it comes before any span is taken from the tree. The id is
  // needed here as the base for the new waypoint's id.
  if (EditResult named = Entries::EnsureId(context.edits, waypoint, id); !named.Ok()) return named;
  const LevelDocument& document = context.edits.Document();
  const JsonSpan& entry = *document.Tree().Find(waypoint);
  const std::string list = ParentPointer(waypoint);
  // Null when the document holds no value there: the new waypoint is then placed a step ahead and
  // written without a "nextWaypoint".
  const JsonSpan* next = document.Tree().Find(route.pointer + "/nextWaypoint");
  const Engine::Vector3 position = PlaceAfter(entry, *document.Tree().Find(list), next);
  const std::string fresh = Entries::FreshId(id, Entries::Ids(document));
  // The rotation is copied as its source text, so the new waypoint faces the same way; without one
  // the key is left out.
  const JsonSpan* rotation = entry.Find("rotation");
  // The new one leads where the old one led; the old one leads to it.
  const std::string json = fmt::format(
      "{{ \"id\": {}, \"position\": {}{}, \"components\": [ {{ \"type\": \"WSKWaypoint\"{} }} ] }}", TextJson(fresh),
      Entries::VectorJson(position),
      rotation != nullptr ? ", \"rotation\": " + document.Text().substr(rotation->begin, rotation->end - rotation->begin) : "",
      next != nullptr ? ", \"nextWaypoint\": " + document.Text().substr(next->begin, next->end - next->begin) : "");
  // Inserting behind the given waypoint keeps its index, so route.pointer still leads to its
  // component for the write that follows. The JSON is complete by now, and no span is read after
  // the insert.
  const std::size_t at = std::stoul(LastSegment(waypoint)) + 1;
  if (EditResult inserted = context.edits.Insert(list, at, json); !inserted.Ok()) return inserted;
  // Replaces the whole list, branches included: if A led to ["#b", "#c"], the new waypoint now
  // leads to both and A leads only to the new one.
  if (EditResult linked = Entries::WriteAt(context, route, "nextWaypoint", "[" + TextJson("#" + fresh) + "]");
      !linked.Ok()) {
    return linked;
  }
  return EditResult::Done(ChildPointer(list, at));
}

EditResult LinkToWaypoint(EditContext& context, std::string_view object, std::string_view waypoint) {
  ComponentEntry route;
  if (EditResult found = WaypointOf(context, waypoint, route); !found.Ok()) return found;
  EditResult refused = EditResult::Done();
  if (Entries::ObjectEntryAt(context.edits.Document(), object, refused) == nullptr) return refused;
  ComponentEntry linked;
  // The kinds are tried in order and the first match wins. The short circuit also keeps `linked`
  // on the component that matched, as later searches don't run.
  const bool enemy = Entries::FindComponent(context, object, "WSKEnemy", linked);
  const bool pickup = !enemy && Entries::FindComponent(context, object, "WSKPickup", linked);
  const bool arrow = !enemy && !pickup && Entries::FindComponent(context, object, "WSKWaypointArrow", linked);
  if (!enemy && !pickup && !arrow) {
    return EditResult::Refused(EditFault::NoLink, std::string(object),
                               "only an enemy, a pickup or a waypoint arrow is linked to a waypoint");
  }
  std::string id;
  // The id goes to the side that gets named: an arrow names the waypoint, while a waypoint names
  // its enemy or pickup. As this may change the document, the lookups below come after it.
  if (EditResult named = Entries::EnsureId(context.edits, arrow ? waypoint : object, id); !named.Ok()) return named;
  const std::string reference = "#" + id;
  const LevelDocument& document = context.edits.Document();
  const JsonSpan* target = document.Tree().Find(linked.pointer + "/targetWaypoint");
  // An arrow is compared with its single target, an enemy or pickup with the entries of the
  // waypoint's list, so linking twice adds no duplicate.
  const bool already = arrow ? target != nullptr && target->Text() == reference
                             : Lists(document, route.pointer + (enemy ? "/enemies" : "/pickups"), enemy ? "enemy" : "", reference);
  if (already) {
    return EditResult::Refused(EditFault::AlreadyLinked, std::string(object),
                               fmt::format("{} is linked to that waypoint already", reference));
  }
  // An arrow has one target, so linking it to another waypoint overwrites the earlier link; the
  // waypoint's lists below grow instead.
  if (arrow) return Entries::WriteAt(context, linked, "targetWaypoint", TextJson(reference));
  const std::string json = enemy ? fmt::format("{{ \"enemy\": {} }}", TextJson(reference)) : TextJson(reference);
  return Entries::AppendAt(context, route, enemy ? "enemies" : "pickups", json);
}

}  // namespace Waystrike::Editor::Edits
