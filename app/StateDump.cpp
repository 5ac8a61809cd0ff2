// Writing state dumps.
#include "app/StateDump.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/TemplateCache.hpp"
#include "engine/scene/NameKeys.hpp"

namespace Waystrike::App {

using namespace Engine;

namespace {

Json Vector(Vector3 v) { return Json::array({CleanFloat(v.x), CleanFloat(v.y), CleanFloat(v.z)}); }

}  // namespace

ScenePaths::ScenePaths(const World& world) : world_(world) { Add(world.Roots(), ""); }

// Each call has its own NameKeys, so repeated names are numbered among siblings only: two "Crate"
// under "Yard" become "Yard/Crate" and "Yard/Crate[1]". An object is added before its children,
// which gives the order Objects() promises.
void ScenePaths::Add(LiveList<Object> siblings, const std::string& prefix) {
  NameKeys names;
  for (const Object* object : siblings) {
    std::string path = prefix + names.Next(object->Name());
    objects_.emplace_back(object, path);
    paths_[object] = path;
    Add({object->Children(), 0}, path + "/");
  }
}

Json ScenePaths::PathOf(const Object* object) const {
  if (object == nullptr) return nullptr;
  // Scene objects were all named by the constructor; an object not found there is named by
  // climbing to its root.
  if (auto found = paths_.find(object); found != paths_.end()) return found->second;
  const Object* root = object;
  while (root->Parent() != nullptr) root = root->Parent();
  const TemplateCache* cache = world_.FindExtension<TemplateCache>();
  std::string file = cache && world_.IsTemplate(*root) ? cache->PathOf(*root) : std::string();
  std::string path = KeyedPath(*object);
  if (file.empty()) return path;
  // Noted while paths are being written, so TemplateFolders() is complete only once the last
  // reference has been.
  templateFolders_.try_emplace(file, cache->FolderOf(*root));
  // Swaps the root's name for the file: with root "Arrow" from "templates/arrow", "Arrow/Tip"
  // loses its first five characters and becomes "@templates/arrow/Tip".
  return "@" + file + path.substr(root->Name().size());
}

PathWriter ScenePaths::Writer() const {
  return [this](const Object* object) { return PathOf(object); };
}

Json DumpComponents(const Object& object, const PathWriter& pathOf) {
  Json components = Json::object();
  NameKeys types;
  for (const Component* component : object.Components()) {
    components[types.Next(component->Type().name)] = WriteComponent(*component, pathOf);
  }
  return components;
}

Json DumpWorld(const World& world, std::uint64_t frame) {
  ScenePaths paths(world);
  // Paths are unique, so each entry is appended: the ordered object's own insert searches its
  // keys one by one, which made a dump quadratic in the objects.
  Json::object_t objects;
  // The library's ordered object derives from std::vector, so this reference reaches the plain
  // emplace_back, which compares no keys.
  std::vector<Json::object_t::value_type>& entries = objects;
  entries.reserve(paths.Objects().size());
  for (const auto& [object, path] : paths.Objects()) {
    entries.emplace_back(path, Json{{"active", object->ActiveSelf()},
                                    {"activeInHierarchy", object->ActiveInHierarchy()},
                                    {"position", Vector(object->Position())},
                                    {"rotation", Vector(object->EulerAngles())},
                                    {"scale", Vector(object->LocalScale())},
                                    {"components", DumpComponents(*object, paths.Writer())}});
  }
  Json dump{{"frame", frame}, {"time", world.GetTime().TimeSinceStart()}, {"objects", std::move(objects)}};
  // Must follow the loop, because writing the components is what fills the template folders.
  if (!paths.TemplateFolders().empty()) dump["templateFolders"] = paths.TemplateFolders();
  return dump;
}

}  // namespace Waystrike::App
