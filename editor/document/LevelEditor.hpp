// The editor's model as the view sees it: one open level file, the world that shows it, the
// selection, the command history and the checks. Every change is a command: the view calls an
// operation (Move, SetField, AddWaypointAfter, ...), or Run for several as one undo step; the
// command is kept only when it is done and the level still loads (when it loaded before), and
// the world is then rebuilt from the document's text, the selection kept by its pointer.
// Nothing is written to disk until Save.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/EditHistory.hpp"
#include "editor/document/LevelEdits.hpp"
#include "editor/document/LiveCheck.hpp"
#include "editor/document/SceneMap.hpp"

namespace Waystrike::Editor {

class LevelEditor {
 public:
  /// Opens the file and builds it into `world` (which must outlive the editor). A file that
  /// does not load opens too (its document can be edited and checked); LoadError() says why.
  static std::optional<LevelEditor> Open(Engine::ContentFolder content, const std::filesystem::path& file,
                                         Engine::World& world, std::string& error);
  LevelEditor(Engine::ContentFolder content, LevelDocument document, Engine::World& world);

  const LevelDocument& Document() const { return document_; }
  const EditHistory& History() const { return history_; }
  /// The map of the world as last rebuilt: its entries (and the world's objects) last until the
  /// next command, undo or redo, so copy a ComponentEntry that must outlive one.
  const SceneMap& Map() const { return map_; }
  const Engine::ContentFolder& Content() const { return content_; }
  Engine::World& World() const { return *world_; }
  /// "" when the document's text loads; else the first load error.
  const std::string& LoadError() const { return loadError_; }

  /// The selected object entry ("" for none); selecting a pointer that is no object entry clears it.
  const std::string& Selected() const { return selected_; }
  void Select(std::string_view objectPointer);
  /// The live object of the selection, or null.
  Engine::Object* SelectedObject() const { return map_.ObjectAt(selected_); }

  /// Runs `edit` as one command named `name`. Done: the command is in the history, the world
  /// rebuilt, and what it made (Done's pointer) selected. Refused: the document is as it was.
  EditResult Run(std::string name, const std::function<EditResult(EditContext&)>& edit);

  /// The operations of LevelEdits.hpp, one command each.
  EditResult Move(std::string_view object, Engine::Vector3 position);
  EditResult Rotate(std::string_view object, Engine::Vector3 degrees);
  EditResult SetField(const ComponentEntry& component, std::string_view field, const FieldValue& value);
  EditResult SetFieldJson(const ComponentEntry& component, std::string_view field, std::string_view json);
  EditResult SetReference(const ComponentEntry& component, std::string_view field, std::string_view target);
  EditResult ResetField(const ComponentEntry& component, std::string_view field);
  EditResult AddComponent(std::string_view object, std::string_view type);
  EditResult RemoveComponent(const ComponentEntry& component);
  EditResult AddFromTemplate(std::string_view templatePath, std::string_view parent, Engine::Vector3 position);
  EditResult Duplicate(std::string_view object);
  EditResult Delete(std::string_view object, References references = References::Refuse);
  EditResult AddWaypointAfter(std::string_view waypoint);
  EditResult LinkToWaypoint(std::string_view object, std::string_view waypoint);

  EditResult Undo();
  EditResult Redo();
  /// Builds the world from the document again (after a game played in it), keeping the
  /// selection and the history; false with LoadError() set when it does not load.
  bool Rebuild();

  /// Writes the document over its file atomically; "" or what went wrong (LevelDocument::Save).
  std::string Save(bool replaceChanged = false);
  /// The checks of `waystrike check` on the document as it stands.
  std::vector<CheckEntry> Check() const;
  /// With the command's value writer (App::LevelFixWriter()), Check() notes what value-changed
  /// hooks change too, as `check` does.
  void SetFixWriter(FixWriterFor fixes) { fixes_ = std::move(fixes); }
  /// The content folder's templates, for the palette.
  std::vector<std::string> Palette() const { return TemplatePalette(content_); }

 private:
  /// After undo or redo: the world rebuilt and the selection kept when the text changed.
  EditResult Rebuilt(EditResult changed);
  /// Keeps the selection when its pointer still names an object entry.
  void KeepSelection();

  Engine::ContentFolder content_;
  LevelDocument document_;
  Engine::World* world_;
  EditHistory history_;
  SceneMap map_;
  std::string selected_;
  std::string loadError_;
  FixWriterFor fixes_;
};

}  // namespace Waystrike::Editor
