// Named assets that level data refers to by name: sprites, sounds, animation clips.
// Shared by everything that uses them and compared by identity.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Waystrike::Engine {

class Asset {
 public:
  virtual ~Asset() = default;
  /// Called once its fields are read from level data: load files (under `contentRoot`), check
  /// values. False, with `error` set, rejects the asset.
  virtual bool Prepare(const std::filesystem::path& contentRoot, std::string& error) {
    (void)contentRoot, (void)error;
    return true;
  }
  std::string name;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace Waystrike::Engine
