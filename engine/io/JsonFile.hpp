// Internal to engine/io and the command (game code never sees it): reading a JSON file within
// the load limits, JSON pointers, and the list of errors a load collects. Level files, input
// scripts and settings are all read through here.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/SceneFile.hpp"

namespace Waystrike::Engine::LevelLoad {

// Ordered, so that objects keep the order of the file (errors come in file order).
using Json = nlohmann::ordered_json;

/// A value's place: the file it is written in and its JSON pointer there.
struct Where {
  const std::string* file;
  std::string pointer;

  Where operator/(std::string_view key) const;
  Where operator/(std::size_t index) const;
};

/// The errors of one load, in the order they were found.
class Diagnostics {
 public:
  /// Errors kept for one load; a hostile file could otherwise produce millions.
  static constexpr std::size_t kMaxErrors = 500;

  void Add(const std::string& file, std::string pointer, std::string message) {
    if (errors_.size() < kMaxErrors) {
      errors_.push_back({file, std::move(pointer), std::move(message)});
    } else if (errors_.size() == kMaxErrors) {
      errors_.push_back({file, "", "has more errors; only the first 500 are listed"});
    }
  }
  void Add(const Where& where, std::string message) { Add(*where.file, where.pointer, std::move(message)); }
  bool Empty() const { return errors_.empty(); }
  /// No more errors are kept: work that only improves a message can be skipped.
  bool Full() const { return errors_.size() >= kMaxErrors; }
  /// " (did you mean \"x\"?)" while errors are still listed, else "" (the hint would be dropped).
  std::string Hint(std::string_view name, const std::vector<std::string_view>& candidates) const;
  std::size_t Count() const { return errors_.size(); }
  std::vector<LoadError> Take() { return std::move(errors_); }

 private:
  std::vector<LoadError> errors_;
};

/// A parsed file; `display` is how errors name it.
struct JsonDocument {
  std::filesystem::path path;
  std::string display;
  Json root;
  std::size_t fingerprint = 0;  // of the file's text: tells a changed file from the one built before
};

/// Why a text is not a JSON document within the limits: the JSON pointer of the value where
/// reading stopped ("" for the text as a whole) and what is wrong, with the line and column.
struct JsonProblem {
  std::string pointer;
  std::string message;
};

/// Parses `text` within the limits (nesting, string length, keys, no repeated keys).
std::optional<Json> ParseJson(std::string_view text, const LoadLimits& limits, JsonProblem& problem);

/// Reads and parses `path` within the limits (size too).
std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, const LoadLimits& limits,
                                         Diagnostics& diagnostics);

/// "a number", "an object", ... for messages.
std::string_view DescribeJson(const Json& value);

}  // namespace Waystrike::Engine::LevelLoad
