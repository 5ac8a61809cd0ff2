// The check phase of a load: declarations first (objects, ids, components, placed templates,
// assets), then every field value against the declarations, so that a reference may name an
// object declared later in the file. Here the files, templates and assets; the objects in
// LoaderObjects.cpp.
#include "engine/io/Loader.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Waystrike::Engine::LevelLoad {

// Picks the scene or template path by the file name's suffix, and takes the content from `text`
// when given, else from disk. A file that cannot be parsed ends the load at once; later problems
// are only collected, so one load reports as many as it can.
void Loader::LoadMain(const std::filesystem::path& file, const std::string_view* text) {
  std::optional<JsonDocument> document =
      text != nullptr ? ParseJsonText(file, *text, limits_, errors_) : ReadJsonFile(file, limits_, errors_);
  if (!document) return;
  level_.document = std::move(*document);
  level_.scope.file = &level_.document.display;
  Where where{&level_.document.display, ""};
  const Json& root = level_.document.root;
  std::string name = file.filename().string();
  level_.isTemplate = name.ends_with(ContentFolder::kTemplateSuffix);
  if (!root.is_object()) {
    errors_.Add(*where.file, "", fmt::format("expected an object, found {}", DescribeJson(root)));
  } else if (level_.isTemplate) {
    LoadTemplateMain(root, where);
  } else if (name.ends_with(ContentFolder::kSceneSuffix)) {
    level_.sceneName = name.substr(0, name.size() - ContentFolder::kSceneSuffix.size());
    LoadScene(root, where);
  } else {
    errors_.Add(*where.file, "", "expected a file named NAME.scene.json or PATH.template.json");
  }
  // Runs after the main file is done because checking its values may itself load templates and
  // queue them. Sorting comes last, when those errors are in the list too.
  CheckPendingTemplates();
  PutErrorsInDocumentOrder();
  level_.objects = objectCount_;
}

// Sorts within each file before grouping: GroupByFile keeps the order it finds inside a file, so
// the sorted order survives. A null entry is a template that could not be read and has no document
// to sort by.
void Loader::PutErrorsInDocumentOrder() {
  // Checks of every kind add their errors as they go; a level maker reads a file top-down.
  errors_.SortByDocument(0, level_.document.display, level_.document.root);
  for (const auto& [path, file] : level_.templates) {
    if (file) errors_.SortByDocument(0, file->document.display, file->document.root);
  }
  errors_.GroupByFile(level_.document.display);
}

void Loader::CheckTopKeys(const Json& root, std::initializer_list<std::string_view> allowed, const Where& where) {
  for (const auto& [key, value] : root.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    errors_.Add(where / key, fmt::format("unknown key \"{}\": expected {}{}", key, fmt::join(allowed, ", "),
                                         errors_.Hint(key, std::vector<std::string_view>(allowed))));
  }
}

// The order matters: assets and objects are declared first, then ids are indexed, and only then
// are component values checked, as these may refer to anything declared before.
void Loader::LoadScene(const Json& root, const Where& where) {
  CheckTopKeys(root, {"$schema", "scene", "assets", "objects"}, where);
  if (!World::IsValidSceneName(level_.sceneName)) {
    errors_.Add(*where.file, "", "the file name must be NAME.scene.json with NAME made of letters, digits, '_' or '-'");
  }
  auto scene = root.find("scene");
  // The key may be left out, but when present it must repeat the file name: "arena.scene.json"
  // needs "arena". The value is dumped as JSON because it may be of any type.
  if (scene != root.end() && (!scene->is_string() || scene->get_ref<const std::string&>() != level_.sceneName)) {
    errors_.Add(where / "scene", fmt::format("expected the scene's name \"{}\", as in its file name, found {}",
                                             level_.sceneName, scene->dump()));
  }
  DeclareAssets(root, where, level_.scope);
  auto objects = root.find("objects");
  if (objects == root.end()) {
    errors_.Add(*where.file, "", "expected \"objects\": an array of the scene's objects");
    return;
  }
  DeclareObjects(*objects, Place(where) / "objects", level_.scope, level_.roots);
  // Indexed only once `roots` is complete: the scope's ids point at the declarations, and a vector
  // that still grows would move them.
  for (const ObjectDecl& object : level_.roots) IndexIds(object, level_.scope);
  CheckValues(level_.roots, level_.scope);
}

void Loader::LoadTemplateMain(const Json& root, const Where& where) {
  std::string path = content_.TemplateName(level_.document.path);
  std::string fallback = level_.document.path.filename().string();
  // LoadMain has already matched the suffix, so the subtraction cannot wrap: "arrow.template.json"
  // leaves "arrow" as the fallback name.
  fallback.resize(fallback.size() - ContentFolder::kTemplateSuffix.size());
  if (!path.empty()) placing_.push_back(path);  // so that it cannot place itself through others
  DeclareAssets(root, where, level_.scope);
  level_.roots.emplace_back();
  // A root that could not be declared is dropped, which leaves the two steps below with nothing to
  // index or check.
  if (!DeclareObject(root, where, level_.scope, level_.roots.back(), fallback)) level_.roots.clear();
  for (const ObjectDecl& object : level_.roots) IndexIds(object, level_.scope);
  CheckValues(level_.roots, level_.scope);
}

// Returns the template for `path`, reading its file at most once per load. A null entry in the map
// means an earlier attempt failed, so a repeat gets null without a second error.
TemplateFile* Loader::LoadTemplate(std::string_view path, const Place& where) {
  auto known = level_.templates.find(path);
  if (known != level_.templates.end()) return known->second.get();
  TemplateFile* loaded = nullptr;
  std::string error;
  std::optional<std::filesystem::path> file = content_.TemplatePath(path, error);
  if (!file) {
    errors_.Add(where, error);
  } else if (std::optional<JsonDocument> document = ReadJsonFile(*file, limits_, errors_)) {
    auto made = std::make_unique<TemplateFile>();
    loaded = made.get();
    loaded->path = std::string(path);
    loaded->folder = content_.FolderOf(*file);
    loaded->document = std::move(*document);
    loaded->scope.file = &loaded->document.display;
    // Entered before its contents are declared, so a reference to this path met meanwhile finds
    // the entry instead of reading the file again. The TemplateFile is on the heap, so `loaded`
    // and the scope's pointer to `display` stay valid as the map grows.
    level_.templates.emplace(loaded->path, std::move(made));
    Where top{&loaded->document.display, ""};
    const Json& root = loaded->document.root;
    placing_.push_back(loaded->path);
    DeclareAssets(root, top, loaded->scope);
    std::string fallback = loaded->path.substr(loaded->path.rfind('/') + 1);
    // Its objects count once for the template the world keeps, and again for every copy placed.
    bool declared = DeclareObject(root, top, loaded->scope, loaded->root, fallback);
    placing_.pop_back();
    loaded->objects = TreeSize(loaded->root);
    if (declared) IndexIds(loaded->root, loaded->scope);
    // Component values wait for CheckPendingTemplates. Templates that refer to each other in those
    // values thus lengthen this list rather than nest calls.
    pendingValues_.push_back(loaded);
    return declared ? loaded : nullptr;
  }
  level_.templates.emplace(std::string(path), nullptr);  // reported once
  return loaded;
}

// A field only refers to a template and places no copy, so the self-placement and nesting tests of
// PlaceTemplate do not apply.
const TemplateFile* Loader::FindTemplate(std::string_view path, const Place& where) {
  return LoadTemplate(path, where);
}

const TemplateFile* Loader::PlaceTemplate(std::string_view path, const Where& where) {
  // Must come before LoadTemplate, which would hand back the half-declared entry of a template
  // still being read. If "a" places "b" and "b" places "a", the message ends in "a -> b -> a".
  if (std::find(placing_.begin(), placing_.end(), path) != placing_.end()) {
    errors_.Add(where,
                fmt::format("the template \"{}\" places itself: {} -> {}", path, fmt::join(placing_, " -> "), path));
    return nullptr;
  }
  // `placing_` holds the templates now open, a main template file included. With a limit of 3, a
  // placement inside 3 open templates passes and one inside 4 is refused.
  if (static_cast<int>(placing_.size()) > limits_.maxTemplateNesting) {
    errors_.Add(where,
                fmt::format("templates are placed inside each other more than {} deep", limits_.maxTemplateNesting));
    return nullptr;
  }
  return LoadTemplate(path, where);
}

// Reads the inline assets into `scope`. A bad kind or entry is reported and skipped, so the others
// are still read.
void Loader::DeclareAssets(const Json& root, const Where& where, FileScope& scope) {
  auto assets = root.find("assets");
  if (assets == root.end()) return;
  if (!assets->is_object()) {
    errors_.Add(where / "assets", fmt::format("expected an object of asset kinds (\"sprites\": {{ ... }}), found {}",
                                              DescribeJson(*assets)));
    return;
  }
  std::vector<std::string> kinds;
  // A file's key is the registered kind plus "s": "sprite" is written "sprites", and the lookup
  // below takes that one letter off again.
  for (const AssetTypeInfo& type : AssetRegistry::All()) kinds.push_back(type.kind + "s");
  for (const auto& [key, named] : assets->items()) {
    Where at = where / "assets" / key;
    const AssetTypeInfo* type =
        key.ends_with('s') ? AssetRegistry::Find(std::string_view(key).substr(0, key.size() - 1)) : nullptr;
    if (type == nullptr) {
      errors_.Add(at, fmt::format("unknown asset kind \"{}\": expected {}{}", key,
                                  kinds.empty() ? "none, as no asset kind is registered"
                                                : "one of " + fmt::format("{}", fmt::join(kinds, ", ")),
                                  errors_.Hint(key, std::vector<std::string_view>(kinds.begin(), kinds.end()))));
      continue;
    }
    if (!named.is_object()) {
      errors_.Add(at, fmt::format("expected an object of {} by name, found {}", key, DescribeJson(named)));
      continue;
    }
    for (const auto& [name, entry] : named.items()) {
      // A failed asset is stored as null, so its name still counts as declared.
      scope.assets[type->kind][name] = ReadAsset(*type, name, entry, scope, at / name);
    }
  }
}

std::shared_ptr<Asset> Loader::ReadAsset(const AssetTypeInfo& type, std::string name, const Json& entry,
                                         const FileScope& scope, const Where& where) {
  if (!entry.is_object()) {
    errors_.Add(where, fmt::format("expected the fields of the {} \"{}\" as an object, found {}", type.kind, name,
                                   DescribeJson(entry)));
    return nullptr;
  }
  // The error count serves as the result of reading: if it has grown, Prepare is not run on
  // half-read fields and the caller gets null.
  std::size_t before = errors_.Count();
  std::shared_ptr<Asset> asset = type.create();
  asset->name = std::move(name);
  ValueReader(*this, scope, false).ReadFields(entry, type.record->fields, type.self(*asset), where, type.kind);
  std::string error;
  if (errors_.Count() == before && !asset->Prepare(content_, error)) {
    errors_.Add(where, fmt::format("the {} \"{}\" is not usable: {}", type.kind, asset->name, error));
  }
  return errors_.Count() == before ? asset : nullptr;
}

std::shared_ptr<Asset> Loader::FindAsset(std::string_view kind, std::string_view name, const FileScope& scope,
                                         const Place& where) {
  if (const std::shared_ptr<Asset>* known = LookUpAsset(level_, scope, kind, name)) return *known;
  // The slot is made before the file is read, so an asset file that names itself meets a null slot
  // instead of being read without end. Map entries do not move, so the reference survives assets
  // added by nested lookups.
  std::shared_ptr<Asset>& slot =
      level_.folderAssets[std::string(kind)][std::string(name)];  // a failure is reported once
  const AssetTypeInfo* type = AssetRegistry::Find(kind);
  std::string error;
  std::optional<std::filesystem::path> file = type ? content_.AssetPath(kind, name, error) : std::nullopt;
  if (!file) {
    errors_.Add(
        where,
        fmt::format("no {} named \"{}\": declare it under \"assets\": {{ \"{}s\": {{ ... }} }} or add its file ({})",
                    kind, name, kind, type ? error : "no such asset kind"));
  } else if (std::optional<JsonDocument> document = ReadJsonFile(*file, limits_, errors_)) {
    // The file gets an empty scope of its own, not the asker's, because the asset is kept for
    // later lookups from other files.
    FileScope own{&document->display, 0, {}, {}};
    const std::size_t before = errors_.Count();
    slot = ReadAsset(*type, std::string(name), document->root, own, {&document->display, ""});
    errors_.SortByDocument(before, document->display, document->root);  // the document goes now
  }
  return slot;
}
void Loader::CheckValues(const std::vector<ObjectDecl>& objects, const FileScope& scope) {
  for (const ObjectDecl& object : objects) CheckObjectValues(object, scope);
}

// Checks values without a target, hence the null: no component exists in this phase. It does not
// follow `placed`, since a placed template's own values are checked once through the pending list.
void Loader::CheckObjectValues(const ObjectDecl& object, const FileScope& scope) {
  for (const ComponentDecl& component : object.components) {
    ValueReader(*this, scope).ReadComponent(*component.entry, *component.type, nullptr, component.where, true);
  }
  for (const OverrideDecl& change : object.overrides) {
    // The target may itself be a placement, whose components sit in its template's root, so the
    // index is applied to Body(). References in the override are resolved in the placing file's
    // scope, not the template's.
    const TypeInfo& type = *change.object->Body().components[change.component].type;
    ValueReader(*this, scope).ReadComponent(*change.entry, type, nullptr, change.where, false);
  }
  CheckValues(object.children, scope);
}

void Loader::CheckPendingTemplates() {
  // Checking can queue more templates, so the entry is taken off first and the loop runs until
  // none are left. It ends because LoadTemplate queues a path only once.
  while (!pendingValues_.empty()) {
    TemplateFile* file = pendingValues_.back();
    pendingValues_.pop_back();
    CheckObjectValues(file->root, file->scope);
  }
}

}  // namespace Waystrike::Engine::LevelLoad
