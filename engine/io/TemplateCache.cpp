// The per-world store of templates built from template files.
#include "engine/io/TemplateCache.hpp"

namespace Waystrike::Engine {

// An entry whose fingerprint differs stays in the map but counts as absent until Add overwrites
// it. One kept for load 7 is found by load 7 alone, with `forOneLoad` true.
TemplateCache::Kept TemplateCache::Find(std::string_view path, std::size_t fingerprint, std::uint64_t load) const {
  auto found = entries_.find(path);
  if (found == entries_.end() || found->second.fingerprint != fingerprint) return {};
  const Entry& entry = found->second;
  if (entry.load != 0 && entry.load != load) return {};
  return {static_cast<Object*>(HandleTable::Resolve(entry.root)), entry.load != 0};
}

// Replaces an earlier entry of the path and resets its load to 0, so KeepForLoad must come after
// Add.
void TemplateCache::Add(const std::string& path, std::size_t fingerprint, Object& root) {
  entries_[path] = {root.SelfHandle(), fingerprint, 0};
}

void TemplateCache::KeepForLoad(std::string_view path, std::uint64_t load) {
  if (auto found = entries_.find(path); found != entries_.end()) found->second.load = load;
}

std::string TemplateCache::PathOf(const Object& root) const {
  for (const auto& [path, entry] : entries_) {
    if (entry.root == root.SelfHandle()) return path;
  }
  return {};
}

}  // namespace Waystrike::Engine
