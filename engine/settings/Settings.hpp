// Stored float settings by key, kept in one file and written atomically at the end of a
// frame that changed them. A damaged file is kept aside, reported once, and defaults apply;
// a path that cannot be used as the settings file is reported and never touched.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Waystrike::Engine {

class Settings {
 public:
  /// In-memory settings that are never written (tests, and runs without a settings file).
  Settings() = default;
  /// Reads `file` now; a missing file is simply empty, and a link is followed to its file. A
  /// regular file that does not parse as settings is moved to "<file>.damaged" (".damaged.1",
  /// ... when that is taken) with one warning, and the settings start empty. Anything else
  /// (not a regular file, unreadable, too large, a link to nothing) is an error: the path is
  /// left as it is and the settings stay in memory only (see Problem()).
  explicit Settings(std::filesystem::path file);

  /// "$XDG_CONFIG_HOME/FOLDER/settings.json", or "~/.config/FOLDER/settings.json"; a game
  /// names its own folder.
  static std::filesystem::path DefaultPath(std::string_view folder = "waystrike");

  float GetFloat(std::string_view key, float fallback) const;
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  const std::filesystem::path& File() const { return file_; }
  /// Why the file cannot be used, or "" when it can (or when there is no file).
  const std::string& Problem() const { return problem_; }

  /// Writes the file when something changed since the last write (the world calls it at the
  /// end of each frame). Under a lock shared with other processes, the changes go on top of what
  /// the file holds now, through a temporary file of this process's own that is renamed into
  /// place. A failed write is logged once and retried at the next change.
  void Flush();
  /// The last try, when the program ends: false (logged) when changes are still not stored.
  bool SaveAtExit();

  /// Observer of each key written to the file (the trace listens).
  std::function<void(std::string_view key, float value)> onWritten;

 private:
  void Load();
  /// Reports why the file cannot be used; from then on nothing is written.
  void Refuse(std::string problem);
  /// Moves a damaged file aside under a name no earlier one has and reports it once; the
  /// settings start empty.
  void SetAside(std::string_view problem);
  /// Writes unstored changes; false when they could not be.
  bool Store();
  /// Merges the changes into the file under the lock and replaces it; what went wrong, or "".
  std::string Write();

  std::filesystem::path file_;
  std::filesystem::path target_;  // the file read and written: `file_`, or where its link leads
  std::string problem_;
  std::map<std::string, float, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  // keys set since the last write
  bool dirty_ = false;             // changes not yet stored
  bool writeFailed_ = false;       // reported already; stays quiet until a write succeeds
  bool waitingForChange_ = false;  // the last write failed: the next one waits for a change
  std::string lastFailure_;
};

}  // namespace Waystrike::Engine
