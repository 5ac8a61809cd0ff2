// State dumps of a running world: every object by hierarchy path with its on flags, world pose
// and every registered field of every component.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ValueWriter.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::App {

/// Hierarchy paths of the scene's objects: names from the root down, "Name[1]" for the
/// second sibling of a name; objects inside world templates as "@templates/arrow/Child", with
/// the content folder of each template file so named kept beside.
class ScenePaths {
 public:
  explicit ScenePaths(const Engine::World& world);
  /// The path, or null for no object.
  Json PathOf(const Engine::Object* object) const;
  /// The scene's objects with their paths, parents before children, in hierarchy order.
  const std::vector<std::pair<const Engine::Object*, std::string>>& Objects() const { return objects_; }
  PathWriter Writer() const;
  /// The template files the paths named so far, each with the content folder it came from.
  const std::map<std::string, std::string>& TemplateFolders() const { return templateFolders_; }

 private:
  void Add(Engine::LiveList<Engine::Object> siblings, const std::string& prefix);

  const Engine::World& world_;
  std::vector<std::pair<const Engine::Object*, std::string>> objects_;
  std::unordered_map<const Engine::Object*, std::string> paths_;
  mutable std::map<std::string, std::string> templateFolders_;  // a record of what PathOf named
};

/// One dump: { "frame", "time", "objects": { PATH: { "active", "activeInHierarchy", "position", "rotation",
/// "scale", "components" } } }, and "templateFolders": { "templates/arrow": FOLDER } when it
/// names objects of world templates: with layered content folders, where each file came from.
Json DumpWorld(const Engine::World& world, std::uint64_t frame);

/// The components of an object by type name, "TYPE[1]" for the second of a type.
Json DumpComponents(const Engine::Object& object, const PathWriter& pathOf);

}  // namespace Waystrike::App
