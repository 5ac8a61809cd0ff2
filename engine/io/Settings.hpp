// Stored float settings by key, kept in one file and written atomically at the end of a
// frame that changed them. A damaged file is kept aside, reported once, and defaults apply.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Waystrike::Engine {

class Settings {
 public:
  /// In-memory settings that are never written (tests, and runs without a settings file).
  Settings() = default;
  /// Reads `file` now; a missing file is simply empty.
  explicit Settings(std::filesystem::path file);

  /// "$XDG_CONFIG_HOME/waystrike/settings.json", or "~/.config/waystrike/settings.json".
  static std::filesystem::path DefaultPath();

  float GetFloat(std::string_view key, float fallback) const;
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  const std::filesystem::path& File() const { return file_; }

  /// Writes the file when something changed since the last write (the world calls it at the
  /// end of each frame). Temporary file, flush, rename; a failed write is logged once and
  /// retried at the next change.
  void Flush();

  /// Observer of each key written to the file (the trace listens).
  std::function<void(std::string_view key, float value)> onWritten;

 private:
  void Load();

  std::filesystem::path file_;
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, float, std::less<>> changed_;
  bool dirty_ = false;
};

}  // namespace Waystrike::Engine
