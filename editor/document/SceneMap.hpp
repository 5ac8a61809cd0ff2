// From the live scene to the file and back: which entry of the document each built object and
// component came from, as JSON pointers. The loader names a component's entry when it builds
// (BuildResult); objects follow the file's order (roots are /objects/N, children /children/N).
// Objects and components inside a placed template belong to the placing entry: their fields
// are changed through its "overrides", under the key the level format gives them.
// The view asks EntryOf(object) for what the level maker clicked, EntryOf(component) for the
// inspector's rows, and ObjectAt(pointer) to find the selection in the world after a reload.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Editor {

class LevelDocument;
struct JsonSpan;

struct ObjectEntry {
  /// The object's entry in the file; for an object inside a placed template, the placing entry's.
  std::string pointer;
  /// The path of names from the placed template's root down to the object ("Head"), "" for an
  /// object of the file itself (a placing entry included).
  std::string insideTemplate;
  bool placesTemplate = false;  ///< the entry has "template"
};

struct ComponentEntry {
  /// The component's entry: "/objects/3/components/1", or for a placed template's component the
  /// override entry ("/objects/34/overrides/Head~1Renderer"), which the file may not have yet.
  std::string pointer;
  const Engine::TypeInfo* type = nullptr;
  /// The override key ("Head/Renderer", "Renderer[1]") when the component comes from a template.
  std::string overrideKey;
  bool IsOverride() const { return !overrideKey.empty(); }
  /// The object entry the component is written under (the placing entry for an override).
  std::string ObjectPointer() const;
};

class SceneMap {
 public:
  SceneMap() = default;
  /// The map of a scene the document's text built: `built` as SceneFile::Build returned it.
  SceneMap(const LevelDocument& document, const Engine::BuildResult& built);

  const ObjectEntry* EntryOf(const Engine::Object* object) const;
  const ComponentEntry* EntryOf(const Engine::Component* component) const;
  /// The live object of an object entry (a placement's root for a placing entry); null for none.
  Engine::Object* ObjectAt(std::string_view pointer) const;
  /// The live components of an object entry, in the object's order.
  std::vector<const Engine::Component*> ComponentsAt(std::string_view pointer) const;
  /// Every object of the file's entries, parents first, in file order, with its pointer.
  const std::vector<std::pair<Engine::Object*, std::string>>& Objects() const { return order_; }

 private:
  /// An object of the file's own entries, with its children.
  void AddEntry(Engine::Object& object, const JsonSpan& entry, const std::string& pointer);
  /// An object inside a placed template, and its children.
  void AddPlaced(Engine::Object& object, const std::string& placement, const std::string& insideTemplate);
  void AddPlacedComponents(const Engine::Object& object, const std::string& placement, const std::string& insideTemplate);

  std::unordered_map<const Engine::Object*, ObjectEntry> objects_;
  std::unordered_map<const Engine::Component*, ComponentEntry> components_;
  std::unordered_map<std::string, Engine::Object*> byPointer_;
  std::vector<std::pair<Engine::Object*, std::string>> order_;
};

/// Checks the document's text as the loader checks a file (the templates and assets it names
/// are read from the content folder); the errors name the document's file.
Engine::SceneFile LoadDocument(const Engine::ContentFolder& content, const LevelDocument& document);

/// A load error as `check` prints it, its line and column read from the document's text.
std::string DocumentErrorText(const LevelDocument& document, const Engine::LoadError& error);

/// Replaces the world's scene with the document's objects, built staged: no hook runs, so every
/// object shows the values its entry gives (as `check` sees them); the view publishes the roots
/// to play. Maps them. LevelEditor calls this after every command for the world it was given,
/// keeping the selection by pointer: rebuilding the whole scene is the simple sound way, since a
/// field's change may change what other components build from it. A later load of the scene by
/// its name in that world (the game's restart while it plays) builds the document as it was
/// then, published. False, with the first error in `error`, when the text does not load; the
/// world keeps its scene.
bool BuildDocument(Engine::World& world, const Engine::ContentFolder& content, const LevelDocument& document,
                   SceneMap& map, std::string& error);

}  // namespace Waystrike::Editor
