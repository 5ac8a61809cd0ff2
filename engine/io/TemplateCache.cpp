// The per-world store of templates built from template files.
#include "engine/io/TemplateCache.hpp"

namespace Waystrike::Engine {

Object* TemplateCache::Find(std::string_view path, std::size_t fingerprint) const {
  auto found = entries_.find(path);
  if (found == entries_.end() || found->second.fingerprint != fingerprint) return nullptr;
  return static_cast<Object*>(HandleTable::Resolve(found->second.root));
}

void TemplateCache::Add(const std::string& path, std::size_t fingerprint, Object& root) {
  entries_[path] = {root.SelfHandle(), fingerprint};
}

std::string TemplateCache::PathOf(const Object& root) const {
  for (const auto& [path, entry] : entries_) {
    if (entry.root == root.SelfHandle()) return path;
  }
  return {};
}

}  // namespace Waystrike::Engine
