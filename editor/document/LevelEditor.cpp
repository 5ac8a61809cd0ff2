// The editor's model: commands over the document, the world rebuilt after each.
#include "editor/document/LevelEditor.hpp"

#include "editor/document/EditEntries.hpp"

namespace Waystrike::Editor {

std::optional<LevelEditor> LevelEditor::Open(Engine::ContentFolder content, const std::filesystem::path& file,
                                             Engine::World& world, std::string& error) {
  std::optional<LevelDocument> document = LevelDocument::Open(content, file, error);
  if (!document) return std::nullopt;
  return LevelEditor(std::move(content), std::move(*document), world);
}

// The result of Rebuild is not needed here: a level that fails to build leaves its reason in
// loadError_, and the editor exists all the same.
LevelEditor::LevelEditor(Engine::ContentFolder content, LevelDocument document, Engine::World& world)
    : content_(std::move(content)), document_(std::move(document)), world_(&world) {
  Rebuild();
}

// An empty loadError_ means that the level loaded, and Run relies on it. The fallback text keeps a
// failure without a message from looking like success.
bool LevelEditor::Rebuild() {
  loadError_.clear();
  if (BuildDocument(*world_, content_, document_, map_, loadError_)) return true;
  if (loadError_.empty()) loadError_ = "the level does not load";
  return false;
}

// The refusal is dropped on purpose: a pointer without an object entry just clears the selection.
void LevelEditor::Select(std::string_view objectPointer) {
  EditResult refused = EditResult::Done();
  selected_ = Entries::ObjectEntryAt(document_, objectPointer, refused) != nullptr ? std::string(objectPointer) : "";
}

// Checks the pointer again after the text changed. The copy keeps the view passed to Select apart
// from the string that Select assigns to.
void LevelEditor::KeepSelection() { Select(std::string(selected_)); }

EditResult LevelEditor::Run(std::string name, const std::function<EditResult(EditContext&)>& edit) {
  // Noted before the edit, since Rebuild overwrites loadError_. A level that was already broken
  // may stay broken after a command, so it can be mended in several steps.
  const bool loaded = loadError_.empty();
  EditTransaction edits(document_, std::move(name));
  EditContext context{edits, map_, content_};
  EditResult result = edit(context);
  if (!result.Ok()) return result;  // the transaction undoes what it did
  // An edit that succeeded without changing the text leaves no undo step and needs no new world.
  if (edits.Empty()) return result;
  if (!Rebuild() && loaded) {
    // A level that loaded keeps loading: the command goes, and the world is rebuilt as it was.
    const std::string why = loadError_;
    // The order matters: the reason is copied before the second Rebuild clears it, and the
    // document is rolled back before the world is built from it again.
    edits.RollBack();
    Rebuild();
    return EditResult::Refused(EditFault::BreaksLoad, result.Pointer(), why);
  }
  // Reached only when the new text loads, or when the level did not load before the command
  // either.
  history_.Add(edits.Finish());
  // No pointer means the command named nothing to select, so the old selection stays if its entry
  // is still there.
  if (result.Pointer().empty()) {
    KeepSelection();
  } else {
    Select(result.Pointer());
  }
  return result;
}

// This and the operations below capture by reference, which holds because Run calls the edit
// before it returns and does not store it.
EditResult LevelEditor::Move(std::string_view object, Engine::Vector3 position) {
  return Run("Move", [&](EditContext& context) { return Edits::Move(context, object, position); });
}

EditResult LevelEditor::Rotate(std::string_view object, Engine::Vector3 degrees) {
  return Run("Rotate", [&](EditContext& context) { return Edits::Rotate(context, object, degrees); });
}

// `component` may be an entry of Map(). The edit reads it before Run rebuilds the map, and nothing
// reads it afterwards; keep it so when adding steps here.
EditResult LevelEditor::SetField(const ComponentEntry& component, std::string_view field, const FieldValue& value) {
  return Run("Set " + std::string(field), [&](EditContext& context) { return Edits::SetField(context, component, field, value); });
}

EditResult LevelEditor::SetFieldJson(const ComponentEntry& component, std::string_view field, std::string_view json) {
  return Run("Set " + std::string(field),
             [&](EditContext& context) { return Edits::SetFieldJson(context, component, field, json); });
}

EditResult LevelEditor::SetReference(const ComponentEntry& component, std::string_view field, std::string_view target) {
  return Run("Set " + std::string(field),
             [&](EditContext& context) { return Edits::SetReference(context, component, field, target); });
}

EditResult LevelEditor::ResetField(const ComponentEntry& component, std::string_view field) {
  return Run("Reset " + std::string(field), [&](EditContext& context) { return Edits::ResetField(context, component, field); });
}

EditResult LevelEditor::AddComponent(std::string_view object, std::string_view type) {
  return Run("Add " + std::string(type), [&](EditContext& context) { return Edits::AddComponent(context, object, type); });
}

EditResult LevelEditor::RemoveComponent(const ComponentEntry& component) {
  // An entry of an unknown type has a null `type`, and the command still needs a name.
  const std::string name = component.type != nullptr ? component.type->name : "component";
  return Run("Remove " + name, [&](EditContext& context) { return Edits::RemoveComponent(context, component); });
}

EditResult LevelEditor::AddFromTemplate(std::string_view templatePath, std::string_view parent, Engine::Vector3 position) {
  return Run("Add " + std::string(templatePath),
             [&](EditContext& context) { return Edits::AddFromTemplate(context, templatePath, parent, position); });
}

EditResult LevelEditor::Duplicate(std::string_view object) {
  return Run("Duplicate", [&](EditContext& context) { return Edits::Duplicate(context, object); });
}

EditResult LevelEditor::Delete(std::string_view object, References references) {
  EditResult result = Run("Delete", [&](EditContext& context) { return Edits::Delete(context, object, references); });
  // The entries after it moved up: what was selected is no longer where it was.
  if (result.Ok()) selected_.clear();
  return result;
}

EditResult LevelEditor::AddWaypointAfter(std::string_view waypoint) {
  return Run("Add waypoint", [&](EditContext& context) { return Edits::AddWaypointAfter(context, waypoint); });
}

EditResult LevelEditor::LinkToWaypoint(std::string_view object, std::string_view waypoint) {
  return Run("Link to waypoint", [&](EditContext& context) { return Edits::LinkToWaypoint(context, object, waypoint); });
}

EditResult LevelEditor::Undo() { return Rebuilt(history_.Undo(document_)); }

EditResult LevelEditor::Redo() { return Rebuilt(history_.Redo(document_)); }

// The history has already changed the document when this runs. Unlike Run, it takes nothing back
// if the level does not load: the text stays and LoadError() tells why.
EditResult LevelEditor::Rebuilt(EditResult changed) {
  if (changed.Ok()) {
    Rebuild();
    KeepSelection();
  }
  return changed;
}

std::string LevelEditor::Save(bool replaceChanged) { return document_.Save(replaceChanged); }

// Works from the document's text and not from the world, so it can also be asked about a level
// that does not load.
std::vector<CheckEntry> LevelEditor::Check() const { return CheckDocument(content_, document_, fixes_); }

}  // namespace Waystrike::Editor
