// Mapping the built scene to the document's entries.
#include "editor/document/SceneMap.hpp"

#include <fmt/format.h>

#include "editor/document/LevelDocument.hpp"
#include "engine/files/JsonText.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/scene/NameKeys.hpp"

#include <algorithm>

namespace Waystrike::Editor {

namespace {

/// "TYPE" for an object's first component of its type, "TYPE[n]" for a later one.
std::string ComponentKey(const Engine::Object& object, std::size_t index) {
  const std::string& name = object.Components()[index]->Type().name;
  std::size_t before = 0;
  for (std::size_t i = 0; i < index; ++i) before += object.Components()[i]->Type().name == name ? 1 : 0;
  return before == 0 ? name : name + "[" + std::to_string(before) + "]";
}

}  // namespace

std::string ComponentEntry::ObjectPointer() const { return Engine::ObjectPointer(pointer); }

SceneMap::SceneMap(const LevelDocument& document, const Engine::BuildResult& built) {
  const std::string file = document.File().string();
  for (const Engine::BuiltComponent& each : built.components) {
    if (each.file == file && each.component != nullptr) {
      components_[each.component] = {std::string(each.pointer), &each.component->Type(), {}};
    }
  }
  const JsonSpan* roots = document.Tree().Find("/objects");
  const std::size_t count = roots != nullptr && roots->IsArray() ? std::min(roots->elements.size(), built.roots.size()) : 0;
  for (std::size_t i = 0; i < count; ++i) AddEntry(*built.roots[i], roots->elements[i], ChildPointer("/objects", i));
}

void SceneMap::AddEntry(Engine::Object& object, const JsonSpan& entry, const std::string& pointer) {
  const bool places = entry.Find("template") != nullptr;
  byPointer_[pointer] = &object;
  order_.emplace_back(&object, pointer);
  objects_[&object] = {pointer, "", places};
  if (places) {
    AddPlacedComponents(object, pointer, "");
    for (Engine::Object* child : object.Children()) AddPlaced(*child, pointer, child->Name());
    return;
  }
  const JsonSpan* children = entry.Find("children");
  if (children == nullptr || !children->IsArray()) return;
  const std::size_t count = std::min(children->elements.size(), object.Children().size());
  for (std::size_t i = 0; i < count; ++i) {
    AddEntry(*object.Children()[i], children->elements[i], ChildPointer(ChildPointer(pointer, "children"), i));
  }
}

void SceneMap::AddPlaced(Engine::Object& object, const std::string& placement, const std::string& insideTemplate) {
  objects_[&object] = {placement, insideTemplate, false};
  AddPlacedComponents(object, placement, insideTemplate);
  for (Engine::Object* child : object.Children()) AddPlaced(*child, placement, insideTemplate + "/" + child->Name());
}

void SceneMap::AddPlacedComponents(const Engine::Object& object, const std::string& placement,
                                   const std::string& insideTemplate) {
  // The override key of the level format: the path of names from the template's root, the type, [n].
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    std::string key = (insideTemplate.empty() ? "" : insideTemplate + "/") + ComponentKey(object, i);
    std::string pointer = ChildPointer(ChildPointer(placement, "overrides"), key);
    components_[object.Components()[i]] = {std::move(pointer), &object.Components()[i]->Type(), std::move(key)};
  }
}

const ObjectEntry* SceneMap::EntryOf(const Engine::Object* object) const {
  auto found = objects_.find(object);
  return found == objects_.end() ? nullptr : &found->second;
}

const ComponentEntry* SceneMap::EntryOf(const Engine::Component* component) const {
  auto found = components_.find(component);
  return found == components_.end() ? nullptr : &found->second;
}

Engine::Object* SceneMap::ObjectAt(std::string_view pointer) const {
  auto found = byPointer_.find(std::string(pointer));
  return found == byPointer_.end() ? nullptr : found->second;
}

std::vector<const Engine::Component*> SceneMap::ComponentsAt(std::string_view pointer) const {
  std::vector<const Engine::Component*> found;
  if (const Engine::Object* object = ObjectAt(pointer)) found.assign(object->Components().begin(), object->Components().end());
  return found;
}

}  // namespace Waystrike::Editor

namespace Waystrike::Editor {

Engine::SceneFile LoadDocument(const Engine::ContentFolder& content, const LevelDocument& document) {
  return Engine::SceneFile::LoadText(content, document.File(), document.Text());
}

std::string DocumentErrorText(const LevelDocument& document, const Engine::LoadError& error) {
  if (error.file != document.File().string() || error.pointer.empty()) return error.ToString();
  // The document's text is not the file's until it is saved: the place is looked up in the text.
  const Engine::TextPlace place = Engine::PlaceOf(document.Text(), error.pointer);
  return fmt::format("{}:{}:{} at {}: {}", error.file, place.line, place.column, error.pointer, error.message);
}

bool BuildDocument(Engine::World& world, const Engine::ContentFolder& content, const LevelDocument& document,
                   SceneMap& map, std::string& error) {
  const Engine::SceneFile scene = LoadDocument(content, document);
  if (!scene.Ok()) {
    error = DocumentErrorText(document, scene.Errors().front());
    return false;
  }
  Engine::BuildResult built;
  // A template file has no scene name: the world still wants one for its scene.
  const std::string name = scene.SceneName().empty() ? "EditedTemplate" : scene.SceneName();
  world.RegisterScene(name, [&scene, &built](Engine::World& into) { built = scene.Build(into, false); });
  if (!world.LoadSceneNow(name)) {
    error = "the world refused the scene " + name;
    return false;
  }
  // A restart in the world (the game's own scene load, once the view plays the level) builds the
  // document as it was loaded, into the scene, hooks and all, as a load from the file would.
  world.RegisterScene(name, [scene](Engine::World& into) { scene.Build(into); });
  map = SceneMap(document, built);
  return true;
}

}  // namespace Waystrike::Editor
