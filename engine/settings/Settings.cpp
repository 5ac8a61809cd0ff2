// Stored settings: one JSON object of numbers, read at start and replaced atomically on change.
#include "engine/settings/Settings.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/files/FileBytes.hpp"
#include "engine/files/FileReplacement.hpp"
#include "engine/files/JsonText.hpp"
#include "engine/math/NumberText.hpp"

namespace Waystrike::Engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

constexpr int kMaxDamagedCopies = 1000;
constexpr std::string_view kTaken = "taken";

/// The reason a parsed file cannot be used, or an empty text.
std::string CheckDocument(const Json& document) {
  if (!document.is_object()) {
    return fmt::format("expected a JSON object, found a value of type {}", document.type_name());
  }
  for (const auto& [key, value] : document.items()) {
    const std::string pointer = fmt::format("/{}", JsonPointerKey(key));
    if (!value.is_number()) {
      return fmt::format("the value at \"{}\" is of type {}, expected a number", pointer, value.type_name());
    }
    if (!std::isfinite(static_cast<float>(value.get<double>()))) {
      return fmt::format("the value at \"{}\" is {}, too large for a decimal", pointer, value.dump());
    }
  }
  return {};
}

/// Renames `from` to `to` unless `to` exists; "", kTaken, or what went wrong.
std::string MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  // The web build's file systems have neither renameat2 nor hard links; a page is the only
  // writer of its files.
  if (::access(to.c_str(), F_OK) == 0) return std::string(kTaken);
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : ErrnoText();
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno == EEXIST) return std::string(kTaken);
  if (errno != EINVAL && errno != ENOSYS) return ErrnoText();
  // A file system without that rename: a hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? std::string(kTaken) : ErrnoText();
  if (::unlink(from.c_str()) != 0) return ErrnoText();
  return {};
#endif
}

/// Values of a settings text, or nothing with `problem` saying why it is not one.
std::optional<std::map<std::string, float, std::less<>>> ReadValues(const std::string& text, std::string& problem) {
  JsonProblem syntax;
  const std::optional<Json> document = ParseJson(text, JsonLimits{}, syntax);
  if (!document) {
    problem = syntax.pointer.empty() ? syntax.message : fmt::format("at {}: {}", syntax.pointer, syntax.message);
    return std::nullopt;
  }
  if (problem = CheckDocument(*document); !problem.empty()) return std::nullopt;
  std::map<std::string, float, std::less<>> values;
  for (const auto& [key, value] : document->items()) values.emplace(key, static_cast<float>(value.get<double>()));
  return values;
}

/// An exclusive lock on "<file>.lock", held while one process reads, merges and replaces the
/// file, so that two processes writing settings never lose each other's changes.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    lock += ".lock";
    descriptor_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
      problem_ = fmt::format("the lock \"{}\" cannot be made: {}", lock.string(), ErrnoText());
      return;
    }
#ifndef __EMSCRIPTEN__  // a page is the only writer of its files
    while (::flock(descriptor_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      problem_ = fmt::format("the lock \"{}\" cannot be taken: {}", lock.string(), ErrnoText());
      break;
    }
#endif
  }
  ~WriteLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  const std::string& Problem() const { return problem_; }

 private:
  int descriptor_ = -1;
  std::string problem_;
};

/// Removes the temporary files of settings writes that were killed. Only called under the lock:
/// a live writer holds it for as long as its temporary file exists, so every one found is stale.
void RemoveStaleTemporaries(const std::filesystem::path& file) {
  std::error_code error;
  const std::string prefix = file.filename().string() + ".tmp-";
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().starts_with(prefix) && entry.is_regular_file(error)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::filesystem::path Settings::DefaultPath(std::string_view folder) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  if (config != nullptr && std::filesystem::path(config).is_absolute()) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".config";
  }
  return base / folder / "settings.json";
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Settings::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Setting \"{}\" was given {}; a finite value is needed, the setting is left as it was", key, value);
    return;
  }
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), value);
  changed_.emplace(key);
  dirty_ = true;
  waitingForChange_ = false;
}

bool Settings::HasKey(std::string_view key) const { return values_.contains(key); }

void Settings::Flush() {
  if (!waitingForChange_) Store();
}

bool Settings::SaveAtExit() {
  if (Store()) return true;
  Log::Error("Settings file \"{}\" could not be written at exit either ({}): the latest changes are lost",
             file_.string(), lastFailure_);
  return false;
}

bool Settings::Store() {
  if (file_.empty() || !dirty_ || !problem_.empty()) return true;
  lastFailure_ = Write();
  if (!lastFailure_.empty()) {
    if (!waitingForChange_ && !writeFailed_) {
      Log::Error("Could not write settings file \"{}\": {}; it is tried again at the next change and at exit",
                 file_.string(), lastFailure_);
    }
    writeFailed_ = waitingForChange_ = true;
    return false;
  }
  writeFailed_ = dirty_ = false;
  const std::set<std::string, std::less<>> written = std::move(changed_);
  changed_.clear();
  if (onWritten) {
    for (const std::string& key : written) onWritten(key, values_.find(key)->second);
  }
  return true;
}

void Settings::Load() {
  target_ = file_;
  std::error_code error;
  // A missing path (or one whose folder is missing) is a fresh start; writing makes it.
  const std::filesystem::file_status link = std::filesystem::symlink_status(file_, error);
  if (error || !std::filesystem::exists(link)) return;
  if (std::filesystem::is_symlink(link)) {
    target_ = std::filesystem::canonical(file_, error);
    if (error) return Refuse(fmt::format("it is a link that leads to no file ({})", error.message()));
  }
  if (!std::filesystem::is_regular_file(std::filesystem::status(target_, error))) {
    return Refuse("it is not a regular file");
  }
  std::string problem;
  const std::optional<std::string> text = ReadFileBytes(target_, FileLimits::kDocumentBytes, problem);
  if (!text) return Refuse("it " + problem);
  std::optional<std::map<std::string, float, std::less<>>> values = ReadValues(*text, problem);
  if (!values) return SetAside(problem);
  values_ = std::move(*values);
}

void Settings::Refuse(std::string problem) {
  problem_ = fmt::format("settings file \"{}\" cannot be used: {}", file_.string(), problem);
  Log::Error("{}; it is left as it is, and settings are kept in memory only", problem_);
}

void Settings::SetAside(std::string_view problem) {
  std::string failure;
  for (int copy = 0; copy < kMaxDamagedCopies; ++copy) {
    std::filesystem::path aside = target_;
    aside += copy == 0 ? std::string(".damaged") : fmt::format(".damaged.{}", copy);
    failure = MoveWithoutReplacing(target_, aside);
    if (failure.empty()) {
      SyncFolder(target_.parent_path());
      Log::Warning("Settings file \"{}\" is damaged ({}); it was kept as \"{}\" and the defaults apply",
                   file_.string(), problem, aside.string());
      return;
    }
    if (failure != kTaken) break;
  }
  // Left in place, it would be replaced by the next write: keep the settings in memory instead.
  Refuse(fmt::format("it is damaged ({}) and could not be moved aside ({})", problem, failure));
}

std::string Settings::Write() {
  std::error_code error;
  const std::filesystem::path folder = target_.parent_path();
  if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
    return fmt::format("the folder \"{}\" could not be made: {}", folder.string(), error.message());
  }
  const WriteLock lock(target_);
  if (!lock.Problem().empty()) return lock.Problem();
  RemoveStaleTemporaries(target_);
  // Another process may have stored changes since this one read the file: this one's changes
  // go on top of what the file holds now. A file gone or spoilt since is replaced whole.
  std::string problem;
  std::map<std::string, float, std::less<>> merged = values_;
  if (const std::optional<std::string> text = ReadFileBytes(target_, FileLimits::kDocumentBytes, problem)) {
    if (std::optional<std::map<std::string, float, std::less<>>> stored = ReadValues(*text, problem)) {
      merged = std::move(*stored);
      for (const std::string& key : changed_) merged.insert_or_assign(key, values_.find(key)->second);
    }
  }
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : merged) document[key] = NumberText::ShortestDouble(value);
  problem = ReplaceFile(target_, document.dump(2) + "\n");
  if (problem.empty()) values_ = std::move(merged);
  return problem;
}

}  // namespace Waystrike::Engine
