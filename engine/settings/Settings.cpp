// Stored settings: one JSON object of numbers, read at start and replaced atomically on change.
#include "engine/settings/Settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "engine/base/Log.hpp"
#include "engine/files/FileBytes.hpp"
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

/// Forces a folder's entries (a rename in it) to the disk; a failure only weakens the guarantee.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

/// Writes all of `text` and forces it to the disk; returns what went wrong, or an empty text.
std::string WriteAndSync(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return fmt::format("writing failed: {}", ErrnoText());
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(descriptor) != 0) return fmt::format("flushing to the disk failed: {}", ErrnoText());
  return {};
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::filesystem::path Settings::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
  if (config != nullptr && std::filesystem::path(config).is_absolute()) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / ".config";
  }
  return base / "waystrike" / "settings.json";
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
}

bool Settings::HasKey(std::string_view key) const { return values_.contains(key); }

void Settings::Flush() {
  if (file_.empty() || !dirty_ || !problem_.empty()) return;
  dirty_ = false;
  const std::string problem = Write();
  if (!problem.empty()) {
    if (!writeFailed_) {
      Log::Error("Could not write settings file \"{}\": {}; it is tried again at the next change", file_.string(),
                 problem);
    }
    writeFailed_ = true;
    return;
  }
  writeFailed_ = false;
  const std::set<std::string, std::less<>> written = std::move(changed_);
  changed_.clear();
  if (!onWritten) return;
  for (const std::string& key : written) onWritten(key, values_.find(key)->second);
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
  std::filesystem::path temporary = target_;
  temporary += ".tmp";
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(temporary, error))) {
    std::filesystem::remove(temporary, error);  // left by a write that was killed
  }
  if (!std::filesystem::is_regular_file(std::filesystem::status(target_, error))) {
    return Refuse("it is not a regular file");
  }
  std::string problem;
  const std::optional<std::string> text = ReadFileBytes(target_, FileLimits::kDocumentBytes, problem);
  if (!text) return Refuse("it " + problem);
  JsonProblem syntax;
  const std::optional<Json> document = ParseJson(*text, JsonLimits{}, syntax);
  if (!document) {
    return SetAside(syntax.pointer.empty() ? syntax.message : fmt::format("at {}: {}", syntax.pointer, syntax.message));
  }
  if (problem = CheckDocument(*document); !problem.empty()) return SetAside(problem);
  for (const auto& [key, value] : document->items()) values_.emplace(key, static_cast<float>(value.get<double>()));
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

std::string Settings::Write() const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) document[key] = NumberText::ShortestDouble(value);
  const std::string text = document.dump(2) + "\n";

  std::error_code error;
  const std::filesystem::path folder = target_.parent_path();
  if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
    return fmt::format("the folder \"{}\" could not be made: {}", folder.string(), error.message());
  }
  // A temporary file in the same folder, renamed over the old one: a crash mid-write never
  // leaves a half-written settings file behind.
  std::filesystem::path temporary = target_;
  temporary += ".tmp";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return fmt::format("\"{}\" could not be made: {}", temporary.string(), ErrnoText());
  std::string problem = WriteAndSync(descriptor, text);
  if (::close(descriptor) != 0 && problem.empty()) problem = fmt::format("closing failed: {}", ErrnoText());
  if (problem.empty()) {
    std::filesystem::rename(temporary, target_, error);
    if (error) problem = fmt::format("renaming \"{}\" failed: {}", temporary.string(), error.message());
  }
  if (problem.empty()) SyncFolder(target_.parent_path());  // so that the rename itself survives a crash
  if (!problem.empty()) std::filesystem::remove(temporary, error);
  return problem;
}

}  // namespace Waystrike::Engine
