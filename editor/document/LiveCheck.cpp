// The checker on the document's text: loaded and built staged as `check` builds a file.
#include "editor/document/LiveCheck.hpp"

#include <optional>
#include <unordered_map>

#include "rules/LevelCheck.hpp"
#include "editor/document/LevelDocument.hpp"
#include "editor/document/SceneMap.hpp"
#include "engine/io/SourcePlace.hpp"

namespace Waystrike::Editor {

namespace {

// Line, column and object are looked up only when the file is the document's own, as a template's
// pointer means nothing in this text. For other files they stay 0 and "", which CheckDocument
// relies on to fill in the object.
CheckEntry Entry(const LevelDocument& document, std::string file, std::string pointer, bool note, std::string message) {
  CheckEntry entry{std::move(file), std::move(pointer), {}, 0, 0, note, std::move(message)};
  if (entry.file == document.File().string()) {
    entry.objectPointer = entry.pointer.empty() ? "" : Engine::ObjectPointer(entry.pointer);
    const Engine::TextPlace place = Engine::PlaceOf(document.Text(), entry.pointer);
    entry.line = place.line;
    entry.column = place.column;
  }
  return entry;
}

}  // namespace

std::vector<CheckEntry> CheckDocument(const Engine::ContentFolder& content, const LevelDocument& document,
                                      const FixWriterFor& fixes) {
  std::vector<CheckEntry> entries;
  const Engine::SceneFile scene = LoadDocument(content, document);
  for (const Engine::LoadError& error : scene.Errors()) {
    entries.push_back(Entry(document, error.file, error.pointer, false, error.message));
  }
  // Rules need a built scene, so load errors end the check here, with all of them already listed.
  if (!scene.Ok()) return entries;
  Engine::World world;
  // Built into a world local to this call, so checking leaves the caller's world untouched. The
  // maps below point into `built` and `world`, which must outlive them.
  const Engine::BuildResult built = scene.Build(world, false);
  const SceneMap map(document, built);
  // Where check names a component: its last entry (an override's, when the scene changes it).
  std::unordered_map<const Engine::Component*, const Engine::BuiltComponent*> where;
  for (const Engine::BuiltComponent& each : built.components) where[each.component] = &each;
  const std::optional<Rules::FixWriter> writer = fixes ? std::optional(fixes(world)) : std::nullopt;
  for (Rules::Report& report : Rules::CheckBuiltLevel(world, content, writer ? &*writer : nullptr)) {
    // A report whose component has no built entry is put on the document as a whole, with an empty
    // pointer.
    auto found = where.find(report.component);
    std::string file = found != where.end() ? std::string(found->second->file) : document.File().string();
    std::string pointer = found != where.end() ? std::string(found->second->pointer) : std::string();
    // A finding on the field "speed" of "/objects/1/components/0" gets the pointer
    // "/objects/1/components/0/speed"; without a field it stays on the component.
    if (!pointer.empty() && !report.field.empty()) pointer += "/" + report.field;
    CheckEntry entry = Entry(document, std::move(file), std::move(pointer), !report.problem, std::move(report.text));
    // Empty when the finding lies in another file or has no pointer; the map then leads from the
    // live object back to its entry, if it has one.
    if (entry.objectPointer.empty()) {
      // A component of a placed template: the placing entry is what the level maker selects.
      if (const ObjectEntry* object = map.EntryOf(&report.component->GetObject())) entry.objectPointer = object->pointer;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace Waystrike::Editor
