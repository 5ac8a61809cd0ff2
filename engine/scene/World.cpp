/*
 * Creates, lists, publishes and removes the world's objects, and passes notable events to the
 * trace sink. An object comes from the pool, joins its parent's children, the roots or the
 * templates, and is live at once or only after Publish has walked its tree. Destroy queues handles
 * for later removal instead of deleting. Detached roots leave null holes that keep the other
 * indices valid until Compact closes the gaps and renumbers, so code that walks roots_ must expect
 * nulls.
 */
#include "engine/scene/World.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/registry/Registry.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/Lifecycle.hpp"
#include "engine/settings/Settings.hpp"

namespace Waystrike::Engine {

World::World() {
  time_.onTimeScaleSet = [this](float scale) { Trace("time scale set", {{"scale", static_cast<double>(scale)}}); };
  input_.onMultiTouchChanged = [this](bool enabled) { Trace("multi-touch set", {{"enabled", enabled}}); };
  SetSettings(std::make_unique<Settings>());
}

World::~World() {
  scheduler_.Clear();
  for (Object* root : roots_) {
    if (root != nullptr) DeleteTree(*root, false);
  }
  for (Object* root : templates_) DeleteTree(*root, false);
  roots_.clear();
  templates_.clear();
  // Components may still talk to extensions while they go, so extensions go last.
  extensions_.Clear();
}

// Each settings object carries its own observer, so it is hooked up here on every replacement and
// not once in the constructor.
void World::SetSettings(std::unique_ptr<Settings> settings) {
  settings_ = std::move(settings);
  settings_->onWritten = [this](std::string_view key, float value) {
    Trace("setting written", {{"key", std::string(key)}, {"value", static_cast<double>(value)}});
  };
}

// --- objects ---

Object& World::NewObject(std::string_view name, Object* parent, bool live) {
  Object& object = pool_.Take(name);
  object.parent_ = parent;
  object.live_ = live;
  Attach(object);
  object.RefreshOnness();
  return object;
}

void World::Detach(Object& object) {
  ++hierarchyEpoch_;
  if (object.parent_ == nullptr && !object.isTemplate_) {
    // A root leaves a hole: finding it in a long list of roots would cost every destroy.
    roots_[object.rootIndex_] = nullptr;
    ++rootHoles_;
    return;
  }
  std::erase(object.parent_ ? object.parent_->children_ : templates_, &object);
}

void World::Attach(Object& object) {
  if (object.parent_ == nullptr && !object.isTemplate_) {
    object.rootIndex_ = roots_.size();
    roots_.push_back(&object);
    return;
  }
  (object.parent_ ? object.parent_->children_ : templates_).push_back(&object);
}

namespace {

/// Drops a list's holes once they are half of it, renumbering each entry's place; true when it did.
template <class T>
bool DropHoles(std::vector<T*>& list, std::size_t& holes, std::size_t T::*index) {
  // Of 10 entries, 5 holes are left alone (10 <= 10) and 6 start a sweep, which spreads its cost
  // over many removals.
  if (holes == 0 || holes * 2 <= list.size()) return false;
  std::erase(list, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->*index = i;
  holes = 0;
  return true;
}

}  // namespace

void World::Compact() {
  // Readers that keep their place among the roots (keyed paths) look afresh.
  if (DropHoles(roots_, rootHoles_, &Object::rootIndex_)) ++hierarchyEpoch_;
  DropHoles(created_, createdHoles_, &Component::createdIndex_);
  frameList_.Compact();
}

void World::TakeMoved(std::vector<Object*>& moved) {
  moved.clear();
  for (Handle handle : moved_) {
    auto* object = static_cast<Object*>(HandleTable::Resolve(handle));
    if (object == nullptr) continue;
    object->movedListed_ = false;
    // Refreshing also clears the stale mark; while that is set, MarkMoved returns early and the
    // object's next move would not be listed.
    object->Refresh();
    moved.push_back(object);
  }
  moved_.clear();
}

bool World::ShouldBeLive(const Object* parent) const {
  // Under a live parent an object is live at once, even while a scene is being built.
  return parent != nullptr ? parent->live_ : buildDepth_ == 0;
}

Object& World::CreateObject(std::string name, Object* parent) {
  Object& object = NewObject(name, parent, ShouldBeLive(parent));
  // Only roots are listed: a child of a staged object goes live when Publish walks the tree from
  // its root.
  if (!object.live_ && parent == nullptr && buildDepth_ > 0) builtRoots_.push_back(&object);
  return object;
}

Object& World::CreateStagedObject(std::string name, Object* parent) {
  ++tagVersion_;  // found by tag before its hooks run
  return NewObject(name, parent, false);
}

void World::Publish(Object& root) {
  if (root.live_ || root.isTemplate_) return;
  auto markLive = [](auto& self, Object& object) -> void {
    object.live_ = true;
    for (Object* child : object.children_) self(self, *child);
  };
  // The whole tree is live before the first hook runs, so a child that a hook creates anywhere in
  // it is live at once.
  markLive(markLive, root);
  if (!root.ActiveInHierarchy()) return;
  // A count, since a hook run by Activate may publish another tree while this one is still
  // publishing.
  ++publishing_;
  Lifecycle::Activate(root);
  --publishing_;
}

Object& World::CreateTemplate(std::string name) {
  Object& object = pool_.TakeForTemplate(std::move(name));
  // Set before Attach, which would otherwise list the object among the roots.
  object.isTemplate_ = true;
  Attach(object);
  return object;
}

void World::Destroy(Object& object, float delay) {
  if (delay > 0) {
    // Due on the scaled clock: a delay of 2 asked for at 10 s falls due at 12, and waits while the
    // time scale is 0. The request mark stays unset, so a direct Destroy can still come first.
    delayedDestroys_.Add(time_.TimeSinceStart() + delay, object.handle_);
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

// --- scenes ---

bool World::IsValidSceneName(std::string_view name) { return ContentFolder::IsValidSceneName(name); }

void World::RequestQuit() {
  quitRequested_ = true;
  Trace("quit");
}

void World::Trace(std::string_view event, const TraceFields& fields) const {
  if (traceSink_ != nullptr) traceSink_->Record(event, fields);
}

}  // namespace Waystrike::Engine
