// Stored settings: one JSON object of numbers, read at start and replaced atomically on change.
#include "engine/io/Settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/math/NumberText.hpp"
#include "engine/scene/Log.hpp"

namespace Waystrike::Engine {
namespace {

// Keeps named float settings in memory and mirrors them in a JSON file. The constructor loads the
// file; SetFloat changes only memory and marks the key, and Flush writes the whole set when
// something has changed. A file that cannot be used is moved aside where possible and contributes
// no value, so callers get their fallbacks. CheckDocument, WriteAndSync and Write report failure
// as a text, and an empty text means success.
std::string ErrnoText() { return std::strerror(errno); }

/// The reason a parsed file cannot be used, or an empty text.
std::string CheckDocument(const nlohmann::json& document) {
  if (!document.is_object()) {
    return fmt::format("expected a JSON object, found a value of type {}", document.type_name());
  }
  for (const auto& [key, value] : document.items()) {
    // The pointer type escapes special characters: the key "a/b" is shown as "/a~1b".
    const std::string pointer = (nlohmann::json::json_pointer() / key).to_string();
    if (!value.is_number()) {
      return fmt::format("the value at \"{}\" is of type {}, expected a number", pointer, value.type_name());
    }
    // Tested after narrowing to float, as Load stores it: 1e39 is a finite double but exceeds the
    // float range of about 3.4e38.
    if (!std::isfinite(static_cast<float>(value.get<double>()))) {
      return fmt::format("the value at \"{}\" is {}, too large for a decimal", pointer, value.dump());
    }
  }
  return {};
}

/// Writes all of `text` and forces it to the disk; returns what went wrong, or an empty text.
std::string WriteAndSync(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return fmt::format("writing failed: {}", ErrnoText());
    // A write may take only part of the text, so the loop goes on with the remainder.
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  // The data must be on the disk before Write renames the file, or a crash could leave the new
  // name on incomplete contents.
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
  // JSON has no number for NaN or infinity, and CheckDocument turns down a whole file for one
  // value that is not a number.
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
  if (file_.empty() || !dirty_) return;
  // Cleared before the attempt, so a failed write is not repeated at each Flush but waits for the
  // next change. The keys stay in changed_ and are reported once a later write succeeds.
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
  // Taken out before the callbacks run, so a callback may call SetFloat without disturbing this
  // loop; its key then waits for the next Flush.
  const std::set<std::string, std::less<>> written = std::move(changed_);
  changed_.clear();
  if (!onWritten) return;
  // Relies on each changed key still being in values_, where SetFloat put it.
  for (const std::string& key : written) onWritten(key, values_.find(key)->second);
}

void Settings::Load() {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (!std::filesystem::exists(status)) return;
  // Checked before opening, because opening a pipe, for example, could block.
  if (!std::filesystem::is_regular_file(status)) return SetAside("it is not a regular file");
  std::ifstream in(file_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) return SetAside(fmt::format("it could not be read: {}", ErrnoText()));
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& parseError) {
    // The library's own prefix "[json.exception.parse_error.101] " says nothing to a user.
    const std::string_view message = parseError.what();
    const std::size_t start = message.find("] ");
    return SetAside(start == std::string_view::npos ? message : message.substr(start + 2));
  }
  // The whole document is checked before the first value is taken, so a bad file is never used in
  // part.
  if (const std::string problem = CheckDocument(document); !problem.empty()) return SetAside(problem);
  for (const auto& [key, value] : document.items()) values_.emplace(key, static_cast<float>(value.get<double>()));
}

// Renames the file so that the next write does not replace it, for example to
// "settings.json.damaged"; an older file of that name is overwritten. If the rename fails, the
// file stays where the next write will land.
void Settings::SetAside(std::string_view problem) {
  std::filesystem::path aside = file_;
  aside += ".damaged";
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Log::Warning("Settings file \"{}\" is damaged ({}) and could not be moved aside ({}); the defaults apply",
                 file_.string(), problem, error.message());
  } else {
    Log::Warning("Settings file \"{}\" is damaged ({}); it was kept as \"{}\" and the defaults apply", file_.string(),
                 problem, aside.string());
  }
}

std::string Settings::Write() const {
  nlohmann::json document = nlohmann::json::object();
  // Widened directly, 0.1f would be written as 0.10000000149011612, so the value goes through
  // NumberText first.
  for (const auto& [key, value] : values_) document[key] = NumberText::ShortestDouble(value);
  const std::string text = document.dump(2) + "\n";

  std::error_code error;
  const std::filesystem::path folder = file_.parent_path();
  // False is also returned when the folder already exists, so only `error` tells a failure.
  if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
    return fmt::format("the folder \"{}\" could not be made: {}", folder.string(), error.message());
  }
  // A temporary file in the same folder, renamed over the old one: a crash mid-write never
  // leaves a half-written settings file behind.
  std::filesystem::path temporary = file_;
  temporary += ".tmp";
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return fmt::format("\"{}\" could not be made: {}", temporary.string(), ErrnoText());
  std::string problem = WriteAndSync(descriptor, text);
  // Closing can report a late write error; an earlier problem is kept as the more telling one.
  if (::close(descriptor) != 0 && problem.empty()) problem = fmt::format("closing failed: {}", ErrnoText());
  if (problem.empty()) {
    std::filesystem::rename(temporary, file_, error);
    if (error) problem = fmt::format("renaming \"{}\" failed: {}", temporary.string(), error.message());
  }
  if (!problem.empty()) std::filesystem::remove(temporary, error);
  return problem;
}

}  // namespace Waystrike::Engine
