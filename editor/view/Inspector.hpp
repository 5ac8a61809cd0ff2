// The inspector: every registered field of every component of the selection, a widget for its
// kind (numbers with their unit and range from the field's note, vectors, colours, rotations,
// choices, texts, assets, references picked from the tree or the view, lists), and components
// added and removed. Each change becomes one command of the editor, run after the panel is drawn:
// a command rebuilds the world, and the panel's rows point into it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/document/LevelEditor.hpp"

namespace Waystrike::Editor {

/// A reference field that takes the object the level maker picks next, in the tree or the view.
struct ReferencePick {
  ComponentEntry component;
  std::string field;
  bool addToList = false;  ///< the field is a list: the pick is added at its end
};

struct InspectorRequest {
  /// The command to run once the panels are drawn, named; empty when nothing changed.
  std::function<EditResult(LevelEditor&)> edit;
  std::optional<ReferencePick> pick;
};

/// The inspector's rows, inside the current ImGui window.
void DrawInspector(const LevelEditor& editor, InspectorRequest& request);

/// The command that sets the pick's field to `target` (an object entry), or adds it to the list,
/// giving the target an id when it has none.
std::function<EditResult(LevelEditor&)> SetPicked(const ReferencePick& pick, std::string target);

}  // namespace Waystrike::Editor
