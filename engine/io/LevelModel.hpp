// Internal to the level loader: what a checked file declares (objects, their components,
// template placements and ids) before anything is built.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "engine/registry/Registry.hpp"

namespace Waystrike::Engine::LevelLoad {

struct TemplateFile;
struct ObjectDecl;

struct ComponentDecl {
  const TypeInfo* type = nullptr;
  const Json* entry = nullptr;
  Where where;
};

/// Field values a placement sets on one component of the placed template.
struct OverrideDecl {
  const ObjectDecl* object = nullptr;  // inside the template
  std::size_t component = 0;           // index in that object's components
  const Json* entry = nullptr;
  Where where;
};

struct ObjectDecl {
  const Json* json = nullptr;
  Where where;
  std::size_t index = 0;  // its place among the objects its file declares
  std::string id;
  std::string name;
  const TemplateFile* placed = nullptr;  // set for a template placement
  std::vector<ComponentDecl> components;
  std::vector<ObjectDecl> children;
  std::vector<OverrideDecl> overrides;

  /// The declaration that holds the components and children: itself, or the placed template's root.
  const ObjectDecl& Body() const;
};

/// Named assets of one kind by name.
using AssetTable = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;

/// What one file makes visible to references inside it.
struct FileScope {
  const std::string* file = nullptr;
  std::size_t declared = 0;  // the objects the file declares
  std::unordered_map<std::string, const ObjectDecl*> ids;
  std::map<std::string, AssetTable, std::less<>> assets;  // inline declarations by kind
};

struct TemplateFile {
  std::string path;  // "templates/arrow"
  std::string folder;  // the content folder it was found in, as given
  JsonDocument document;
  FileScope scope;
  ObjectDecl root;
  std::size_t objects = 0;  // in its tree, placed templates included
};

}  // namespace Waystrike::Engine::LevelLoad

namespace Waystrike::Engine::LevelLoad {

/// A number no other load in this process has.
std::uint64_t NextLoadNumber();

/// Everything one load read and checked: the main file, the templates it uses and the assets.
struct LoadedLevel {
  std::uint64_t number = NextLoadNumber();  // tells templates built for it from those of other loads
  JsonDocument document;
  FileScope scope;
  std::vector<ObjectDecl> roots;
  bool isTemplate = false;  // the main file is a template file
  std::size_t objects = 0;  // every object the build makes
  std::string sceneName;
  std::map<std::string, std::unique_ptr<TemplateFile>, std::less<>> templates;  // by path
  std::map<std::string, AssetTable, std::less<>> folderAssets;                  // by kind
};

/// The keys an object entry may have.
inline constexpr std::string_view kObjectKeys[] = {
    "id", "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template", "overrides"};

/// An asset declared inline in `scope` or in the main file, or read from the folder before
/// (the slot holds null when reading it failed); null when not seen yet.
const std::shared_ptr<Asset>* LookUpAsset(const LoadedLevel& level, const FileScope& scope, std::string_view kind,
                                          std::string_view name);

/// Whether a component entry's "enabled" switches the component (the type has no field of that name).
bool UsesComponentSwitch(const TypeInfo& type);

}  // namespace Waystrike::Engine::LevelLoad
