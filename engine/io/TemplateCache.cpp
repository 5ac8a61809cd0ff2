// The per-world store of templates built from template files.
#include "engine/io/TemplateCache.hpp"

#include <algorithm>

namespace Waystrike::Engine {

TemplateCache::Kept TemplateCache::Find(std::string_view path, std::size_t fingerprint, std::uint64_t load) const {
  auto found = entries_.find(path);
  // A changed file has a new fingerprint, so its old entry counts as absent and the caller gets an
  // empty Kept.
  if (found == entries_.end() || found->second.fingerprint != fingerprint) return {};
  const Entry& entry = found->second;
  // A template kept for load 3 is refused to load 4, while one marked 0 is given to both.
  if (entry.load != 0 && entry.load != load) return {};
  return {static_cast<Object*>(HandleTable::Resolve(entry.root)), entry.load != 0};
}

void TemplateCache::Add(const std::string& path, std::string folder, std::size_t fingerprint, Object& root) {
  // Assignment replaces an earlier entry for the path and sets its load back to 0, so KeepForLoad
  // has to come after Add; on an unknown path it does nothing.
  entries_[path] = {root.SelfHandle(), std::move(folder), fingerprint, 0};
}

void TemplateCache::KeepForLoad(std::string_view path, std::uint64_t load) {
  if (auto found = entries_.find(path); found != entries_.end()) found->second.load = load;
}

TemplateCache::Entries::const_iterator TemplateCache::EntryOf(const Object& root) const {
  // The map is ordered by path, so finding an entry by its root is a linear scan.
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const auto& entry) { return entry.second.root == root.SelfHandle(); });
}

std::string TemplateCache::PathOf(const Object& root) const {
  auto found = EntryOf(root);
  return found == entries_.end() ? std::string() : found->first;
}

std::string TemplateCache::FolderOf(const Object& root) const {
  auto found = EntryOf(root);
  return found == entries_.end() ? std::string() : found->second.folder;
}

}  // namespace Waystrike::Engine
