// What `waystrike check` finds in a built level, as findings that name their component and field
// rather than a place in a file: the command labels them with the file's line and column, the
// editor's check panel with the document's pointer. One list, in the order `check` prints it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/files/ContentFolder.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Rules {

struct Report {
  const Engine::Component* component = nullptr;  ///< whose entry the finding is at
  std::string field;                             ///< "" for the component as a whole
  bool problem = false;  ///< counts against the level (a broken rule); else a note
  /// What follows the place (and "note: " for a note): `TYPE on "PATH": message`.
  std::string text;
};

/// How the value-changed hooks' notes compare and write field values (the command's value
/// writer, which sits above this folder).
struct FixWriter {
  std::function<bool(const Engine::FieldType& type, const void* one, const void* other)> same;
  std::function<std::string(const Engine::FieldType& type, const void* value)> text;  ///< as JSON
};

/// Of a staged world (built without hooks): each component's value-changed hook (with `fixes`, a
/// note for each field it changes) and rules, in hierarchy order, then the level's rules, then
/// the layout notes at the screens the game is made for.
std::vector<Report> CheckBuiltLevel(Engine::World& world, const Engine::ContentFolder& folder,
                                    const FixWriter* fixes = nullptr);

}  // namespace Waystrike::Rules
