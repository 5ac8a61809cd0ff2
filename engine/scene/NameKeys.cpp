// Keys of same-named siblings, and keyed paths.
#include "engine/scene/NameKeys.hpp"

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

std::string Suffixed(const std::string& name, int n) { return name + "[" + std::to_string(n) + "]"; }

/// The key of `object` among its siblings: the keys of the earlier ones are replayed.
std::string KeyAmongSiblings(const Object& object) {
  const Object* parent = object.Parent();
  if (parent == nullptr && object.GetWorld().IsTemplate(object)) return object.Name();
  const std::vector<Object*>& siblings = parent != nullptr ? parent->Children() : object.GetWorld().Roots();
  NameKeys keys;
  for (const Object* sibling : siblings) {
    std::string key = keys.Next(sibling->Name());
    if (sibling == &object) return key;
  }
  return object.Name();
}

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
  std::string key = KeyAmongSiblings(object);
  return object.Parent() != nullptr ? KeyedPath(*object.Parent()) + "/" + key : key;
}

}  // namespace Waystrike::Engine
