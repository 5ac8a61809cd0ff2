// World templates made from template files ("@templates/arrow" and placed templates), kept for
// the world's life so that each file is built once and copies of it share one original.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class TemplateCache : public WorldExtension {
 public:
  explicit TemplateCache(World&) {}

  struct Kept {
    Object* root = nullptr;
    bool forOneLoad = false;  // it holds what one load read (assets, templates built for it)
  };
  /// The template built from `path`, when the file has not changed since (same fingerprint)
  /// and, if it holds what one load read, `load` is that load.
  Kept Find(std::string_view path, std::size_t fingerprint, std::uint64_t load) const;
  /// Keeps `root` for every later load.
  void Add(const std::string& path, std::string folder, std::size_t fingerprint, Object& root);
  /// Keeps the template of `path` for `load` alone: its assets are that load's.
  void KeepForLoad(std::string_view path, std::uint64_t load);
  /// The template file a world template was built from ("templates/arrow"), or "".
  std::string PathOf(const Object& root) const;
  /// The content folder that file was found in ("../kit/content"), or "".
  std::string FolderOf(const Object& root) const;

 private:
  struct Entry {
    Handle root;
    std::string folder;
    std::size_t fingerprint;
    std::uint64_t load = 0;  // 0: every load
  };
  using Entries = std::map<std::string, Entry, std::less<>>;
  Entries::const_iterator EntryOf(const Object& root) const;

  Entries entries_;
};

}  // namespace Waystrike::Engine
