// The editing operations, each a few document edits inside one transaction; LevelEditor runs
// each as one command (or several as one, through LevelEditor::Run). They read the live scene's
// map for what the file alone does not say (the components a placed template brings), and keep
// the level format's rules: a placed template stays a reference to its template, its components
// changed under "overrides"; ids stay unique; "#id" references follow a duplicate.
// The view calls them through LevelEditor; Run gives a group of them one undo step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/document/EditHistory.hpp"
#include "editor/document/FieldValue.hpp"
#include "editor/document/SceneMap.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/math/Math.hpp"

namespace Waystrike::Editor {

/// What an operation works on: the open command's edits, the scene as it was when the command
/// began, the content folder.
struct EditContext {
  EditTransaction& edits;
  const SceneMap& map;
  const Engine::ContentFolder& content;
};

/// What deleting an object does to the references that name it ("#id", "#id/TYPE[n]").
enum class References {
  Refuse,  ///< refused (Referenced), the message listing where it is named
  Clear,   ///< a list's entry naming it is removed, an action targeting it too, any other set to null
};

namespace Edits {

/// The object's local position, or its Euler rotation in degrees ([pitch, yaw, roll]).
EditResult Move(EditContext& context, std::string_view object, Engine::Vector3 position);
EditResult Rotate(EditContext& context, std::string_view object, Engine::Vector3 degrees);

/// One field of a component (a path into lists and records: "enemies/1/spawnDelay"), checked
/// against its registered type and range. A placed template's component is written under the
/// placing entry's "overrides" (made when missing).
EditResult SetField(EditContext& context, const ComponentEntry& component, std::string_view field,
                    const FieldValue& value);
/// The same with the value as JSON text, for lists, records and actions; checked by loading.
EditResult SetFieldJson(EditContext& context, const ComponentEntry& component, std::string_view field,
                        std::string_view json);
/// A reference field (or a list's entry, "weapons/1") set to name the object entry `target` as
/// "#id", the target given an id when it has none: what picking in the tree or the view does.
EditResult SetReference(EditContext& context, const ComponentEntry& component, std::string_view field,
                        std::string_view target);
/// Back to the default: the field's key removed (from the override entry too).
EditResult ResetField(EditContext& context, const ComponentEntry& component, std::string_view field);

/// A component of a registered type at the end of the object's list (NotAllowed beside a template).
EditResult AddComponent(EditContext& context, std::string_view object, std::string_view type);
/// The component's entry removed (NotAllowed for a placed template's own: switch it off instead).
EditResult RemoveComponent(EditContext& context, const ComponentEntry& component);

/// A new object placing the template (a path of the palette) at `position`, at the end of the
/// roots (`parent` "") or of the parent's children; Done with its pointer.
EditResult AddFromTemplate(EditContext& context, std::string_view templatePath, std::string_view parent,
                           Engine::Vector3 position);
/// A copy of the object right after it, with fresh ids for it and its children; references
/// inside the copy to objects inside the copy name their copies. Done with its pointer.
EditResult Duplicate(EditContext& context, std::string_view object);
/// Removes the object (and its children).
EditResult Delete(EditContext& context, std::string_view object, References references);

/// A new waypoint after the given one in its route: placed half way to its next (or ahead of
/// it along its facing), leading where it led, and the given one leading to the new one.
/// Done with the new waypoint's pointer.
EditResult AddWaypointAfter(EditContext& context, std::string_view waypoint);
/// Links an enemy (to the waypoint's "enemies"), a pickup (its "pickups") or a crossroads arrow
/// (the arrow's "targetWaypoint") to a waypoint; the object gets an id when it has none.
EditResult LinkToWaypoint(EditContext& context, std::string_view object, std::string_view waypoint);

}  // namespace Edits

/// The templates of the content folder as scenes name them ("templates/arrow"), sorted; a name
/// in two folders is listed once (the first folder's file is the one used).
std::vector<std::string> TemplatePalette(const Engine::ContentFolder& content);

}  // namespace Waystrike::Editor
