// Watches the content folder for the live reload: every file's size and modification time,
// looked at a few times a second.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

namespace Waystrike::Engine {

class SceneWatcher {
 public:
  explicit SceneWatcher(std::filesystem::path folder);
  /// True when a file was added, removed or changed since the last look that said so.
  bool Changed();

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  std::map<std::filesystem::path, Stamp> Look() const;

  std::filesystem::path folder_;
  std::map<std::filesystem::path, Stamp> files_;
  std::chrono::steady_clock::time_point lastLook_;
};

}  // namespace Waystrike::Engine
