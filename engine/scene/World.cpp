#include "engine/scene/World.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/io/Settings.hpp"
#include "engine/registry/Registry.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Lifecycle.hpp"

namespace Waystrike::Engine {
namespace {

using HandleMap = std::unordered_map<std::uint32_t, Handle>;

void Remap(const FieldType& type, void* value, const HandleMap& objects, const HandleMap& components);

void RemapRef(RefBase& ref, const HandleMap& map) {
  auto found = map.find(ref.GetHandle().index);
  if (found != map.end() && HandleTable::Resolve(ref.GetHandle()) != nullptr) ref.SetHandle(found->second);
}

void Remap(const FieldType& type, void* value, const HandleMap& objects, const HandleMap& components) {
  switch (type.kind) {
    case FieldKind::ObjectRef: RemapRef(*type.asRef(value), objects); break;
    case FieldKind::ComponentRef: RemapRef(*type.asRef(value), components); break;
    case FieldKind::Action: {
      auto& action = *static_cast<Action*>(value);
      RemapRef(action.target, objects);
      RemapRef(action.argument.object, objects);
      break;
    }
    case FieldKind::List:
      for (std::size_t i = 0; i < type.size(value); ++i) Remap(*type.element, type.at(value, i), objects, components);
      break;
    case FieldKind::Record:
      for (const FieldInfo& field : type.fields) Remap(*field.type, field.access(value), objects, components);
      break;
    default: break;
  }
}

}  // namespace

World::World() {
  time_.onTimeScaleSet = [this](float scale) { Trace("time scale set", {{"scale", static_cast<double>(scale)}}); };
  input_.onMultiTouchChanged = [this](bool enabled) { Trace("multi-touch set", {{"enabled", enabled}}); };
  SetSettings(std::make_unique<Settings>());
}

World::~World() {
  scheduler_.Clear();
  for (Object* root : roots_) DeleteTree(*root, false);
  for (Object* root : templates_) DeleteTree(*root, false);
  roots_.clear();
  templates_.clear();
  // Components may still talk to extensions while they go, so extensions go last.
  extensionsByType_.clear();
  extensions_.clear();
}

void World::SetSettings(std::unique_ptr<Settings> settings) {
  settings_ = std::move(settings);
  settings_->onWritten = [this](std::string_view key, float value) {
    Trace("setting written", {{"key", std::string(key)}, {"value", static_cast<double>(value)}});
  };
}

// --- objects ---

Object& World::NewObject(std::string name, Object* parent, bool live) {
  auto* object = new Object(*this, std::move(name));
  object->parent_ = parent;
  object->live_ = live;
  Attach(*object);
  return *object;
}

void World::Detach(Object& object) {
  ++hierarchyEpoch_;
  auto& siblings = object.parent_ ? object.parent_->children_ : object.isTemplate_ ? templates_ : roots_;
  std::erase(siblings, &object);
}

void World::Attach(Object& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : object.isTemplate_ ? templates_ : roots_;
  siblings.push_back(&object);
}

bool World::ShouldBeLive(const Object* parent) const {
  // Under a live parent an object is live at once, even while a scene is being built.
  return parent != nullptr ? parent->live_ : buildDepth_ == 0;
}

Object& World::CreateObject(std::string name, Object* parent) {
  Object& object = NewObject(std::move(name), parent, ShouldBeLive(parent));
  if (!object.live_ && parent == nullptr && buildDepth_ > 0) builtRoots_.push_back(&object);
  return object;
}

Object& World::CreateStagedObject(std::string name, Object* parent) { return NewObject(std::move(name), parent, false); }

void World::Publish(Object& root) {
  if (root.live_ || root.isTemplate_) return;
  auto markLive = [](auto& self, Object& object) -> void {
    object.live_ = true;
    for (Object* child : object.children_) self(self, *child);
  };
  markLive(markLive, root);
  if (!root.ActiveInHierarchy()) return;
  ++publishing_;
  Lifecycle::Activate(root);
  --publishing_;
}

Object& World::CreateTemplate(std::string name) {
  auto* object = new Object(*this, std::move(name));
  object->isTemplate_ = true;
  Attach(*object);
  return *object;
}

Object& World::CopyStaged(const Object& original, Object* parent) {
  HandleMap objects;
  HandleMap components;
  std::vector<Object*> copies;
  auto copyNode = [&](auto& self, const Object& source, Object* copyParent) -> Object& {
    Object& copy = NewObject(source.name_, copyParent, false);
    copy.tag_ = source.tag_;
    copy.activeSelf_ = source.activeSelf_;
    copy.localPosition_ = source.localPosition_;
    copy.localRotation_ = source.localRotation_;
    copy.localScale_ = source.localScale_;
    objects[source.handle_.index] = copy.handle_;
    copies.push_back(&copy);
    for (const Component* component : source.components_) {
      const TypeInfo& type = component->Type();
      std::unique_ptr<Component> made = type.create();
      for (const FieldInfo& field : type.fields) {
        field.type->copy(field.access(made.get()), field.access(const_cast<Component*>(component)));
      }
      made->object_ = &copy;
      made->type_ = &type;
      made->enabled_ = component->enabled_;
      made->handle_ = HandleTable::Acquire(static_cast<Component*>(made.get()));
      components[component->handle_.index] = made->handle_;
      copy.components_.push_back(made.release());
    }
    for (const Object* child : source.children_) self(self, *child, &copy);
    return copy;
  };
  // The copy is built at the root and moved under `parent` only when complete, so copying an
  // object under itself (or under one of its descendants) never meets the copy.
  Object& root = copyNode(copyNode, original, nullptr);
  if (parent != nullptr) {
    Detach(root);
    root.parent_ = parent;
    Attach(root);
  }
  for (Object* copy : copies) {
    for (Component* component : copy->components_) {
      for (const FieldInfo& field : component->Type().fields) {
        Remap(*field.type, field.access(component), objects, components);
      }
    }
  }
  return root;
}

void World::FinishCopy(Object& copy) {
  copy.name_ += "(Clone)";
  ++hierarchyEpoch_;
  if (ShouldBeLive(copy.parent_)) {
    Publish(copy);
  } else if (copy.parent_ == nullptr && buildDepth_ > 0) {
    builtRoots_.push_back(&copy);
  }
}

Object& World::Instantiate(const Object& original) {
  return Instantiate(original, original.Position(), original.Rotation(), nullptr);
}

Object& World::Instantiate(const Object& original, Vector3 position, Quaternion rotation) {
  return Instantiate(original, position, rotation, nullptr);
}

Object& World::Instantiate(const Object& original, Object* parent) {
  Object& copy = CopyStaged(original, parent);
  FinishCopy(copy);
  return copy;
}

Object& World::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent) {
  Object& copy = CopyStaged(original, parent);
  copy.SetPosition(position);
  copy.SetRotation(rotation);
  FinishCopy(copy);
  return copy;
}

void World::Destroy(Object& object, float delay) {
  if (delay > 0) {
    delayedDestroy_.push_back({object.handle_, time_.TimeSinceStart() + delay});
    return;
  }
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  pendingDestroy_.push_back(object.handle_);
}

void World::KeepAcrossLoads(Object& object) {
  if (object.isTemplate_) return;
  if (object.parent_ != nullptr) object.SetParent(nullptr, true);
  object.keptAcrossLoads_ = true;
}

// --- find ---

Object* World::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  auto search = [&](auto& self, Object& object) -> bool {
    if (!object.activeSelf_) return false;
    if (object.tag_ == tag) {
      found = &object;
      return true;
    }
    for (Object* child : object.children_) {
      if (self(self, *child)) return true;
    }
    return false;
  };
  for (Object* root : roots_) {
    if (search(search, *root)) break;
  }
  return found;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> found;
  auto search = [&](auto& self, Object& object) -> void {
    if (!object.activeSelf_) return;
    if (object.tag_ == tag) found.push_back(&object);
    for (Object* child : object.children_) self(self, *child);
  };
  for (Object* root : roots_) search(search, *root);
  return found;
}

Object* World::FindByPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Object* root : roots_) {
    if (root->name_ != rootName) continue;
    if (slash == std::string_view::npos) return root;
    return root->FindChild(path.substr(slash + 1));
  }
  return nullptr;
}

// --- scenes ---

bool World::IsValidSceneName(std::string_view name) { return ContentFolder::IsValidSceneName(name); }

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void World::LoadScene(std::string_view name) {
  if (!IsValidSceneName(name)) {
    Log::Error("scene name \"{}\" refused: a scene name uses only letters, digits, '_' and '-'", name);
    return;
  }
  pendingScene_ = std::string(name);
  sceneRequested_ = true;
}

bool World::LoadSceneNow(std::string_view name) {
  if (!IsValidSceneName(name)) {
    Log::Error("scene name \"{}\" refused: a scene name uses only letters, digits, '_' and '-'", name);
    return false;
  }
  const std::string sceneName(name);
  SceneBuilder builder;
  std::string error = "no scene of that name is registered";
  if (auto found = scenes_.find(sceneName); found != scenes_.end()) {
    builder = found->second;
  } else if (sceneSource_) {
    builder = sceneSource_(sceneName, error);
  }
  if (!builder) {
    Log::Error("scene \"{}\" cannot be loaded: {}", sceneName, error);
    return false;
  }
  UnloadScene();
  RunSceneBuilder(sceneName, builder);
  return true;
}

void World::UnloadScene() {
  // Every leaving object gets its switched-off hooks before any of them is deleted. Objects
  // that those hooks create at the root belong to the old scene too and leave with it.
  std::vector<Object*> leaving;
  for (std::size_t next = 0;;) {
    for (Object* root : roots_) {
      if (!root->keptAcrossLoads_ && !root->removing_) leaving.push_back(root);
    }
    if (next == leaving.size()) break;
    for (; next < leaving.size(); ++next) {
      Object& root = *leaving[next];
      const bool wasOn = root.ActiveInHierarchy();
      root.removing_ = true;
      if (wasOn) Lifecycle::Deactivate(root);
    }
  }
  std::erase_if(roots_, [](const Object* root) { return root->removing_; });
  for (Object* root : leaving) DeleteTree(*root, false);
  // Destroy requests made by those hooks for kept objects still hold.
  RemoveDestroyed();
}

void World::RunSceneBuilder(const std::string& name, const SceneBuilder& builder) {
  activeScene_ = name;
  ++buildDepth_;
  builder(*this);
  --buildDepth_;
  std::vector<Object*> built = std::move(builtRoots_);
  builtRoots_.clear();
  for (Object* root : built) Publish(*root);
  Trace("scene loaded", {{"scene", name}});
}

// --- the frame ---

void World::PostInterfaceEvent(std::function<void()> event) { interfaceEvents_.push_back(std::move(event)); }

void World::Step(float realDeltaTime) {
  input_.BeginFrame(realDeltaTime);
  time_.BeginFrame(realDeltaTime);
  fixedAccumulator_ += time_.DeltaTime();
  while (fixedAccumulator_ >= kFixedStep - 1e-7) {
    fixedAccumulator_ -= kFixedStep;
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->FixedStep(kFixedStep);
  }
  RunStartHooks();
  // After the start hooks, so that a click in a level's first frame finds it started.
  DispatchInterfaceEvents();
  RunFrameHooks();
  scheduler_.Resume();
  EndFrame();
}

void World::DispatchInterfaceEvents() {
  if (interfaceEvents_.empty()) return;
  std::vector<std::function<void()>> events = std::move(interfaceEvents_);
  interfaceEvents_.clear();
  for (const auto& event : events) event();
}

void World::RunStartHooks() {
  // Components made by a start hook start in the same pass; those not ready (disabled, or
  // on a switched-off object) wait, in creation order, for a later frame.
  startDeferred_.clear();
  while (!pendingStart_.empty()) {
    startQueue_.clear();
    std::swap(startQueue_, pendingStart_);
    for (Handle handle : startQueue_) {
      auto* component = static_cast<Component*>(HandleTable::Resolve(handle));
      if (component == nullptr || component->started_) continue;
      if (!component->IsActiveAndEnabled()) {
        startDeferred_.push_back(handle);
        continue;
      }
      component->started_ = true;
      component->Start();
    }
  }
  std::swap(pendingStart_, startDeferred_);
}

void World::RunFrameHooks() {
  const std::size_t count = created_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = created_[i];
    if (component == nullptr || !component->started_ || !component->IsActiveAndEnabled()) continue;
    component->OnFrame();
  }
}

void World::DestroyDue() {
  const double now = time_.TimeSinceStart();
  std::erase_if(delayedDestroy_, [&](const DelayedDestroy& entry) {
    if (now < entry.due - 1e-6) return false;
    if (auto* object = static_cast<Object*>(HandleTable::Resolve(entry.object))) Destroy(*object);
    return true;
  });
}

void World::RemoveDestroyed() {
  // Switched-off hooks may destroy more objects; they join this same pass.
  for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
    auto* object = static_cast<Object*>(HandleTable::Resolve(pendingDestroy_[i]));
    if (object == nullptr || object->removing_) continue;
    const bool wasOn = object->ActiveInHierarchy();
    object->removing_ = true;
    if (wasOn) Lifecycle::Deactivate(*object);
  }
  for (Handle handle : pendingDestroy_) {
    if (auto* object = static_cast<Object*>(HandleTable::Resolve(handle))) DeleteTree(*object, true);
  }
  pendingDestroy_.clear();
}

void World::DeleteTree(Object& object, bool detach) {
  ++hierarchyEpoch_;
  if (detach) Detach(object);
  for (Object* child : object.children_) {
    child->parent_ = nullptr;
    DeleteTree(*child, false);
  }
  object.children_.clear();
  for (Component* component : object.components_) {
    scheduler_.StopAll(*component);
    if (component->created_) {
      created_[component->createdIndex_] = nullptr;
      createdHoles_ = true;
    }
    delete component;
  }
  object.components_.clear();
  delete &object;
}

void World::EndFrame() {
  DestroyDue();
  RemoveDestroyed();
  for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->EndFrame();
  if (sceneRequested_) {
    sceneRequested_ = false;
    LoadSceneNow(pendingScene_);
  }
  if (createdHoles_) {
    std::erase(created_, nullptr);
    for (std::size_t i = 0; i < created_.size(); ++i) created_[i]->createdIndex_ = i;
    createdHoles_ = false;
  }
  settings_->Flush();
}

void World::RequestQuit() {
  quitRequested_ = true;
  Trace("quit");
}

void World::Trace(std::string_view event, const TraceFields& fields) const {
  if (traceSink_ != nullptr) traceSink_->Record(event, fields);
}

}  // namespace Waystrike::Engine
