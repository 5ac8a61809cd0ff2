#include "engine/desktop/SceneWatcher.hpp"

#include <system_error>

namespace Waystrike::Engine {
namespace {

/// Often enough to feel live, seldom enough that a large folder costs nothing noticeable.
constexpr std::chrono::milliseconds kInterval{200};

}  // namespace

SceneWatcher::SceneWatcher(std::filesystem::path folder)
    : folder_(std::move(folder)), files_(Look()), lastLook_(std::chrono::steady_clock::now()) {}

bool SceneWatcher::Changed() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastLook_ < kInterval) return false;
  lastLook_ = now;
  auto files = Look();
  if (files == files_) return false;
  files_ = std::move(files);
  return true;
}

std::map<std::filesystem::path, SceneWatcher::Stamp> SceneWatcher::Look() const {
  std::map<std::filesystem::path, Stamp> files;
  std::error_code code;
  // A file that vanishes while it is looked at is simply not seen this time.
  for (auto entry = std::filesystem::recursive_directory_iterator(folder_, code);
       !code && entry != std::filesystem::recursive_directory_iterator(); entry.increment(code)) {
    std::error_code statCode;
    if (!entry->is_regular_file(statCode)) continue;
    const auto written = entry->last_write_time(statCode);
    const auto size = entry->file_size(statCode);
    if (!statCode) files.emplace(entry->path(), Stamp{written, size});
  }
  return files;
}

}  // namespace Waystrike::Engine
