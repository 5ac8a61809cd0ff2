// Finding objects by tag and by path.
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

// Depth first, a parent before its children; an object switched off hides its whole subtree.
// Returning true unwinds every level at once.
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
    // Entries of roots_ can be null and are skipped.
    if (root != nullptr && search(search, *root)) break;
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
  for (Object* root : roots_) {
    if (root != nullptr) search(search, *root);
  }
  return found;
}

// "Level/Door/Handle" looks for a root named "Level" and passes "Door/Handle" to its FindChild.
// The first root with that name decides the result, even when FindChild finds nothing. Roots
// switched off are matched too.
Object* World::FindByPath(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Object* root : roots_) {
    if (root == nullptr || root->name_ != rootName) continue;
    if (slash == std::string_view::npos) return root;
    return root->FindChild(path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace Waystrike::Engine
