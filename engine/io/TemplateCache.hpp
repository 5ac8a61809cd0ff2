// World templates made from template files ("@templates/arrow" and placed templates), kept for
// the world's life so that each file is built once and copies of it share one original.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

class TemplateCache : public WorldExtension {
 public:
  explicit TemplateCache(World&) {}

  /// The template built from `path`, when the file has not changed since (same fingerprint).
  Object* Find(std::string_view path, std::size_t fingerprint) const;
  void Add(const std::string& path, std::size_t fingerprint, Object& root);
  /// The template file a world template was built from ("templates/arrow"), or "".
  std::string PathOf(const Object& root) const;

 private:
  struct Entry {
    Handle root;
    std::size_t fingerprint;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Waystrike::Engine
