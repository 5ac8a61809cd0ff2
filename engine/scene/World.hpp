// The engine instance: the scene and its objects, the frame step, time, input, random,
// settings, routines, scene loading, extensions (physics, audio, ...) and the trace. Its jobs
// live in pairs of their own (ObjectPool, FrameList, SceneLoader, DelayedDestroys, Extensions).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/FrameList.hpp"
#include "engine/scene/DelayedDestroys.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/LiveList.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/ObjectPool.hpp"
#include "engine/scene/Random.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/Scheduler.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/TraceSink.hpp"
#include "engine/scene/WorldExtension.hpp"

namespace Waystrike::Engine {

class Settings;

class World {
 public:
  /// Fixed physics step, scaled seconds.
  static constexpr float kFixedStep = 0.02f;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  /// A new switched-on object; during a scene build its hooks wait for the build to end.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// An object whose tree is built without hooks until `Publish`.
  Object& CreateStagedObject(std::string name, Object* parent = nullptr);
  /// Makes a staged tree part of the scene and runs its hooks.
  void Publish(Object& root);
  /// Room for `count` more objects, so that a build of known size grows the storage once.
  void ReserveObjects(std::size_t count) { pool_.Reserve(count); }
  /// True while a published tree (a loaded scene's objects, a copy) gets its hooks: a created
  /// hook then runs because its object enters the scene on, not because it was switched on.
  bool Publishing() const { return publishing_ > 0; }
  /// A template: never part of the scene, only copied. Templates live as long as the world.
  Object& CreateTemplate(std::string name);
  /// Deep copy: the root's name gets "(Clone)", references inside the copied tree point to the
  /// copies, others are kept, and the copy's hooks run inside the call. Routines are not copied.
  Object& Instantiate(const Object& original);
  Object& Instantiate(const Object& original, Vector3 position, Quaternion rotation);
  /// Under `parent`, keeping the original's local pose.
  Object& Instantiate(const Object& original, Object* parent);
  Object& Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent);
  /// A staged deep copy (no "(Clone)" suffix, no hooks until published); for loaders.
  Object& CopyStaged(const Object& original, Object* parent);
  /// The component of the copy that corresponds to `original`.
  template <class T>
  T& Instantiate(const T& original, Vector3 position, Quaternion rotation, Object* parent = nullptr);
  /// Removes the object and its descendants at the end of the frame (after `delay` scaled
  /// seconds); switched-off hooks run first.
  void Destroy(Object& object, float delay = 0);
  /// Keeps a root object (moved to the root if needed) when a scene is loaded.
  void KeepAcrossLoads(Object& object);
  /// The root objects in order (a view: it reads the list and changes nothing).
  LiveList<Object> Roots() const { return {roots_, rootHoles_}; }
  bool IsTemplate(const Object& object) const { return object.isTemplate_; }

  // --- find (only switched-on objects and enabled components) ---
  template <class T>
  T* FindFirst() const;
  template <class T>
  std::vector<T*> FindAll() const;
  /// Every enabled component of type T (or derived) on an object switched on in the hierarchy,
  /// in hierarchy order, whether its hooks ran or not (a staged scene's, as the editor shows it).
  template <class T>
  std::vector<T*> FindAllInHierarchy() const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  /// A root object by name or a path from it ("Route/wp0"), switched on or not.
  Object* FindByPath(std::string_view path) const;

  // --- scenes ---
  void RegisterScene(std::string name, SceneBuilder builder) { scenes_.Register(std::move(name), std::move(builder)); }
  /// Consulted for names no factory registered (the content folder).
  void SetSceneSource(SceneSource source) { scenes_.SetSource(std::move(source)); }
  /// Loads at the end of this frame. A name must match [A-Za-z0-9_-]+; a bad or unknown name
  /// is logged and the current scene stays.
  void LoadScene(std::string_view name) { scenes_.Request(name); }
  /// Loads now (start-up, tests); false when the scene could not be prepared.
  bool LoadSceneNow(std::string_view name) { return scenes_.LoadNow(name); }
  const std::string& ActiveSceneName() const { return scenes_.ActiveName(); }
  static bool IsValidSceneName(std::string_view name);

  // --- services ---
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  Random& GetRandom() { return random_; }
  Settings& GetSettings() { return *settings_; }
  void SetSettings(std::unique_ptr<Settings> settings);
  Scheduler& GetScheduler() { return scheduler_; }
  /// Screen size in pixels (headless default 1280×720).
  Vector2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  /// The world's extension of type `T`, made on first use. Inline where it exists: components
  /// ask for theirs every frame.
  template <class T>
  T& Extension() {
    if (T* existing = extensions_.Find<T>()) return *existing;
    return extensions_.Add<T>(*this);
  }
  template <class T>
  T* FindExtension() const {
    return extensions_.Find<T>();
  }

  // --- trace ---
  void SetTraceSink(TraceSink* sink) { traceSink_ = sink; }
  void Trace(std::string_view event, const TraceFields& fields = {}) const;
  bool Tracing() const { return traceSink_ != nullptr; }

  // --- the frame ---
  /// An interface event of the next frame's input (a click on a button): it runs after that
  /// frame's fixed steps and start hooks, before its per-frame hooks.
  void PostInterfaceEvent(std::function<void()> event);
  /// One frame: input, time, fixed steps, start hooks, interface events, per-frame hooks,
  /// routines and delayed calls, end of frame (destroys, scene load, settings).
  void Step(float realDeltaTime);
  /// Ends the main loop after the current frame.
  void RequestQuit();
  bool QuitRequested() const { return quitRequested_; }

  /// Incremented whenever any object's transform changes; lets caches skip unchanged frames.
  std::uint64_t TransformEpoch() const { return transformEpoch_; }
  /// Hands over the watched objects (`Object::Watch`) whose world pose changed since the last
  /// call, each once, with its pose brought up to date.
  void TakeMoved(std::vector<Object*>& moved);
  /// Incremented whenever an object's tag or parent changes; with the cameras' own hooks it
  /// tells when a cached main camera must be looked up again.
  std::uint64_t TagVersion() const { return tagVersion_; }
  /// True while a scene is being built (its objects wait, staged, for their hooks).
  bool Building() const { return buildDepth_ > 0; }
  /// Incremented whenever an object is renamed, moved or removed (not when one is added at the
  /// end of its siblings); lets path caches keep what still holds.
  std::uint64_t HierarchyEpoch() const { return hierarchyEpoch_; }

  /// Internal: components in creation order (for find and for reports).
  LiveList<Component> CreatedComponents() const { return {created_, createdHoles_}; }

 private:
  friend class Object;
  friend class Component;
  friend class Lifecycle;
  friend class SceneLoader;

  Object& NewObject(std::string_view name, Object* parent, bool live);
  /// Takes the object out of its parent's children (or the roots), and puts it back in.
  void Detach(Object& object);
  void Attach(Object& object);
  bool ShouldBeLive(const Object* parent) const;
  void FinishCopy(Object& copy);
  void DispatchInterfaceEvents();
  void EndFrame();
  void RemoveDestroyed();
  void DeleteTree(Object& object, bool detach);
  void DestroyDue();
  /// Drops the holes that destroyed components and objects left, once they are many; at the
  /// end of a frame only, never while the frame walks its lists.
  void Compact();

  Time time_;
  Input input_;
  Random random_;
  std::unique_ptr<Settings> settings_;
  Scheduler scheduler_{time_};
  Vector2 screenSize_{1280, 720};

  // The objects' storage; the lists below point into it.
  ObjectPool pool_{*this};
  // Destroyed entries leave holes (null) that are dropped once they are many, so that a destroy
  // costs the same however large the scene; the public views skip them (LiveList).
  std::vector<Object*> roots_;
  std::size_t rootHoles_ = 0;
  std::vector<Object*> templates_;
  std::vector<Component*> created_;  // creation order
  std::size_t createdHoles_ = 0;
  FrameList frameList_;
  std::vector<Handle> moved_;  // watched objects whose pose changed
  std::uint64_t tagVersion_ = 0;
  // Scratch of a copy: original handle index -> the copy's handle, sorted before remapping.
  std::vector<std::pair<std::uint32_t, Handle>> copiedObjects_, copiedComponents_;
  std::vector<Object*> copies_;
  std::vector<Handle> pendingDestroy_;
  DelayedDestroys delayedDestroys_;
  std::vector<Handle> dueNow_;
  double fixedAccumulator_ = 0;

  int buildDepth_ = 0;
  int publishing_ = 0;
  std::vector<Object*> builtRoots_;
  SceneLoader scenes_{*this};

  Extensions extensions_;
  TraceSink* traceSink_ = nullptr;
  bool quitRequested_ = false;
  std::uint64_t transformEpoch_ = 0;
  std::uint64_t hierarchyEpoch_ = 0;
  std::vector<std::function<void()>> interfaceEvents_;
};

template <class T>
T& World::Instantiate(const T& original, Vector3 position, Quaternion rotation, Object* parent) {
  const Object& source = original.GetObject();
  std::size_t index = 0;
  while (source.Components()[index] != &original) ++index;
  Object& copy = Instantiate(source, position, rotation, parent);
  return static_cast<T&>(*copy.Components()[index]);
}

template <class T>
T* World::FindFirst() const {
  const TypeInfo& wanted = TypeOf<T>();
  for (Component* component : created_) {
    if (component == nullptr || !component->Type().IsA(wanted) || !component->IsActiveAndEnabled()) continue;
    return static_cast<T*>(component);
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAllInHierarchy() const {
  std::vector<T*> found;
  auto search = [&](auto& self, const Object& object) -> void {
    if (!object.ActiveInHierarchy()) return;
    for (Component* component : object.Components()) {
      if (auto* each = dynamic_cast<T*>(component); each != nullptr && component->Enabled()) found.push_back(each);
    }
    for (const Object* child : object.Children()) self(self, *child);
  };
  for (const Object* root : Roots()) search(search, *root);
  return found;
}

template <class T>
std::vector<T*> World::FindAll() const {
  const TypeInfo& wanted = TypeOf<T>();
  std::vector<T*> found;
  for (Component* component : created_) {
    if (component == nullptr || !component->Type().IsA(wanted) || !component->IsActiveAndEnabled()) continue;
    found.push_back(static_cast<T*>(component));
  }
  return found;
}

}  // namespace Waystrike::Engine
