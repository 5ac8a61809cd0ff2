// Named assets that level data refers to by name: sprites, sounds, animation clips.
// Shared by everything that uses them and compared by identity.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Waystrike::Engine {

class ContentFolder;

class Asset {
 public:
  virtual ~Asset() = default;
  /// Called once its fields are read from level data: load files (of `content`), check
  /// values. False, with `error` set, rejects the asset.
  virtual bool Prepare(const ContentFolder& content, std::string& error) {
    (void)content, (void)error;
    return true;
  }
  std::string name;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace Waystrike::Engine
