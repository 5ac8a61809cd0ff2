// Keys of same-named siblings, and keyed paths. The trace asks for paths one object at a time,
// so keys are kept per sibling list and extended as lists grow; any other change of the
// hierarchy (a removal, a move, a rename) starts them afresh. A path then costs its depth, not
// the number of siblings.
#include "engine/scene/NameKeys.hpp"

#include <unordered_map>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

std::string Suffixed(const std::string& name, int n) { return name + "[" + std::to_string(n) + "]"; }

class SiblingKeyCache : public WorldExtension {
 public:
  explicit SiblingKeyCache(World& world) : world_(world) {}

  const std::string& KeyOf(const Object& object) {
    if (epoch_ != world_.HierarchyEpoch()) {
      lists_.clear();
      keys_.clear();
      epoch_ = world_.HierarchyEpoch();
    }
    if (auto found = keys_.find(&object); found != keys_.end()) return found->second;
    const Object* parent = object.Parent();
    // A template is keyed within itself: its root by its name.
    if (parent == nullptr && world_.IsTemplate(object)) return keys_[&object] = object.Name();
    // The roots with their holes: a place in them holds while the hierarchy epoch does.
    const std::vector<Object*>& siblings = parent != nullptr ? parent->Children() : world_.Roots().WithHoles();
    List& list = lists_[parent];
    while (list.keyed < siblings.size()) {
      const Object* sibling = siblings[list.keyed++];
      if (sibling == nullptr) continue;
      std::string& key = keys_[sibling] = list.keys.Next(sibling->Name());
      if (sibling == &object) return key;
    }
    return keys_[&object] = object.Name();
  }

 private:
  struct List {
    NameKeys keys;
    std::size_t keyed = 0;
  };

  World& world_;
  std::uint64_t epoch_ = 0;
  std::unordered_map<const Object*, List> lists_;  // by parent; null for the roots
  std::unordered_map<const Object*, std::string> keys_;
};

}  // namespace

std::string NameKeys::Next(const std::string& name) {
  int& seen = counts_[name];
  std::string key = seen == 0 ? name : Suffixed(name, seen);
  while (used_.contains(key)) key = Suffixed(name, ++seen);
  ++seen;
  used_.insert(key);
  return key;
}

std::string KeyedPath(const Object& object) {
  const std::string& key = object.GetWorld().Extension<SiblingKeyCache>().KeyOf(object);
  return object.Parent() != nullptr ? KeyedPath(*object.Parent()) + "/" + key : key;
}

}  // namespace Waystrike::Engine
