// Building a checked level into a world.
#include "engine/io/Builder.hpp"

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/io/SourcePlace.hpp"
#include "engine/io/TemplateCache.hpp"

namespace Waystrike::Engine::LevelLoad {

namespace {

// The value must be an array of at least three numbers: the const operator[] does not check its
// index.
Vector3 ReadVector3(const Json& value) { return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}; }

/// The child indices from `from` down to `target` in a declaration tree.
bool PathTo(const ObjectDecl& from, const ObjectDecl* target, std::vector<std::size_t>& path) {
  // Matched by address, not by name, so objects that share a name are told apart. `path` holds the
  // way down on success and is back to what it was on failure.
  if (&from == target) return true;
  const std::vector<ObjectDecl>& children = from.Body().children;
  for (std::size_t i = 0; i < children.size(); ++i) {
    path.push_back(i);
    if (PathTo(children[i], target, path)) return true;
    path.pop_back();
  }
  return false;
}

/// The object of a placed copy that an override changes.
Object& OverrideTarget(const ObjectDecl& placement, const OverrideDecl& change, Object& copy) {
  // change.object points into the template's declarations, not into the world. The child indices
  // carry over because the copy has its children in the same order: path {1, 0} is the first child
  // of the second child, and an empty path is the copy itself.
  std::vector<std::size_t> path;
  PathTo(placement.placed->root, change.object, path);
  Object* target = &copy;
  for (std::size_t index : path) target = target->Children()[index];
  return *target;
}

}  // namespace

BuildResult Builder::BuildMain() {
  world_.ReserveObjects(level_.objects);
  BuildResult result;
  // Set before anything is created: a non-null result_ is what makes Fill and FillComponent record
  // components.
  result_ = &result;
  Made made(level_.scope.declared);
  made_ = &made;
  // Every root is created before any is filled, so that a field may refer to an object declared
  // later in the file.
  for (const ObjectDecl& root : level_.roots) result.roots.push_back(&Create(root, nullptr, false, made));
  for (std::size_t i = 0; i < level_.roots.size(); ++i) Fill(level_.roots[i], *result.roots[i], level_.scope);
  SourcePlaces places;
  // Errors gathered on the way are logged; the result is returned all the same.
  for (const LoadError& error : errors_.Take()) Log::Error("{}", error.ToString(places));
  return result;
}

Object& Builder::Create(const ObjectDecl& decl, Object* parent, bool asTemplate, Made& made) {
  const Json& entry = *decl.json;
  // A placement copies the template's root, which TemplateRoot builds first if the cache lacks it.
  Object& object = decl.placed  ? world_.CopyStaged(TemplateRoot(*decl.placed), parent)
                   : asTemplate ? world_.CreateTemplate(decl.name)
                                : world_.CreateStagedObject(decl.name, parent);
  // Built looks objects up in this table by the declaration's index.
  made[decl.index] = &object;
  object.SetName(decl.name);
  if (auto tag = entry.find("tag"); tag != entry.end()) object.SetTag(tag->get<std::string>());
  if (auto active = entry.find("active"); active != entry.end()) object.SetActive(active->get<bool>());
  if (auto position = entry.find("position"); position != entry.end()) object.SetLocalPosition(ReadVector3(*position));
  if (auto rotation = entry.find("rotation"); rotation != entry.end())
    object.SetLocalEulerAngles(ReadVector3(*rotation));
  if (auto scale = entry.find("scale"); scale != entry.end()) object.SetLocalScale(ReadVector3(*scale));
  // The copy brings its components and children from the template; only the name and the settings
  // above come from the placement.
  if (decl.placed) return object;
  // Added in declaration order, because Fill pairs components with their declarations by position.
  for (const ComponentDecl& component : decl.components) object.AddComponent(*component.type);
  for (const ObjectDecl& child : decl.children) Create(child, &object, false, made);
  return object;
}

// Needs the objects that Create made from the same declaration, as it walks both trees in step. A
// placement's overrides are read after the copy's components are noted, so their places come later
// in the result.
void Builder::Fill(const ObjectDecl& decl, Object& object, const FileScope& scope) {
  for (std::size_t i = 0; i < decl.components.size(); ++i) {
    const ComponentDecl& component = decl.components[i];
    FillComponent(*component.entry, *object.Components()[i], scope, component.where, true);
  }
  if (decl.placed != nullptr && result_ != nullptr) NotePlaced(decl.placed->root, object);
  for (const OverrideDecl& change : decl.overrides) {
    Object& target = OverrideTarget(decl, change, object);
    FillComponent(*change.entry, *target.Components()[change.component], scope, change.where, false);
  }
  for (std::size_t i = 0; i < decl.children.size(); ++i) Fill(decl.children[i], *object.Children()[i], scope);
}

// Lists where the components of a placed copy were declared, innermost template first and
// overrides after. A component that is overridden therefore appears more than once. Uses result_
// unchecked: Fill calls it only when that is set.
void Builder::NotePlaced(const ObjectDecl& decl, Object& object) {
  if (decl.placed != nullptr) NotePlaced(decl.placed->root, object);
  for (std::size_t i = 0; i < decl.components.size(); ++i) {
    const Where& where = decl.components[i].where;
    result_->components.push_back({object.Components()[i], *where.file, where.pointer});
  }
  for (const OverrideDecl& change : decl.overrides) {
    Component* changed = OverrideTarget(decl, change, object).Components()[change.component];
    result_->components.push_back({changed, *change.where.file, change.where.pointer});
  }
  for (std::size_t i = 0; i < decl.children.size(); ++i) NotePlaced(decl.children[i], *object.Children()[i]);
}

void Builder::FillComponent(const Json& entry, Component& component, const FileScope& scope, const Where& where,
                            bool typed) {
  ValueReader(*this, scope).ReadComponent(entry, component.Type(), &component, where, typed);
  // While a template is being built result_ is null, so its own components are not listed;
  // NotePlaced lists those of each copy placed in the level.
  if (result_ != nullptr) result_->components.push_back({&component, *where.file, where.pointer});
}

Object& Builder::TemplateRoot(const TemplateFile& file) {
  TemplateCache& cache = world_.Extension<TemplateCache>();
  if (TemplateCache::Kept kept = cache.Find(file.path, file.document.fingerprint, level_.number); kept.root) {
    // A template kept for one load makes whatever is being built around it depend on that load
    // too.
    readsLoad_ = readsLoad_ || kept.forOneLoad;
    return *kept.root;
  }
  // Indices count within one file, so the template needs its own table. The outer build's state is
  // set aside here and put back at the end, as templates can nest.
  Made made(file.scope.declared);
  Made* outer = made_;
  BuildResult* outerResult = result_;
  const bool outerReadsLoad = readsLoad_;
  made_ = &made;
  result_ = nullptr;
  // Cleared so that after Fill it speaks for this template and those it uses, not for the outer
  // build.
  readsLoad_ = false;
  Object& root = Create(file.root, nullptr, true, made);
  // Registered before its fields are read, so that a template may name itself ("@" its own path).
  cache.Add(file.path, file.folder, file.document.fingerprint, root);
  Fill(file.root, root, file.scope);
  if (readsLoad_) cache.KeepForLoad(file.path, level_.number);
  made_ = outer;
  result_ = outerResult;
  // The dependence passes outward: if A places B and B finds an asset, both are kept for this load
  // only.
  readsLoad_ = outerReadsLoad || readsLoad_;
  return root;
}

const TemplateFile* Builder::FindTemplate(std::string_view path, const Place&) {
  auto found = level_.templates.find(path);
  return found == level_.templates.end() ? nullptr : found->second.get();
}

std::shared_ptr<Asset> Builder::FindAsset(std::string_view kind, std::string_view name, const FileScope& scope,
                                          const Place&) {
  const std::shared_ptr<Asset>* known = LookUpAsset(level_, scope, kind, name);
  if (known == nullptr || *known == nullptr) return nullptr;
  // The asset comes from this load's level, so a template that uses it cannot be kept beyond the
  // load. A failed lookup leaves the flag alone.
  readsLoad_ = true;
  return *known;
}

// Looks in the table of the file now being built, so `decl` must belong to that file.
Object* Builder::Built(const ObjectDecl& decl) { return decl.index < made_->size() ? (*made_)[decl.index] : nullptr; }

// Builds the template on the spot if the cache does not hold it. A template that names itself gets
// its own root, already registered by then.
Object* Builder::BuiltTemplate(const TemplateFile& file) { return &TemplateRoot(file); }

}  // namespace Waystrike::Engine::LevelLoad
