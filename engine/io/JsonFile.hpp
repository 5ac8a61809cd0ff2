// Internal to engine/io and the command (game code never sees it): reading a level file within
// the load limits, JSON pointers, and the list of errors a load collects.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/JsonText.hpp"
#include "engine/io/SceneFile.hpp"

namespace Waystrike::Engine::LevelLoad {

using Engine::DescribeJson;
using Engine::Json;
using Engine::JsonProblem;
using Engine::ParseJson;

/// A value's place: the file it is written in and its JSON pointer there.
struct Where {
  const std::string* file;
  std::string pointer;

  Where operator/(std::string_view key) const;
  Where operator/(std::size_t index) const;
};

/// A value's place while it is read: a Where, or a key or index under another place. Made
/// without allocating, it becomes a Where only when an error names it; it refers to the place
/// it was made from, so it lives no longer than that one (pass `place / key` straight on).
class Place {
 public:
  Place(const Where& where) : where_(&where) {}  // NOLINT: every Where is a place

  Place operator/(std::string_view key) const { return {this, key, 0, false}; }
  Place operator/(std::size_t index) const { return {this, {}, index, true}; }
  Where ToWhere() const;
  const std::string& File() const { return *where_->file; }

 private:
  Place(const Place* parent, std::string_view key, std::size_t index, bool isIndex)
      : where_(parent->where_), parent_(parent), key_(key), index_(index), isIndex_(isIndex) {}
  void AppendPointer(std::string& pointer) const;

  const Where* where_;
  const Place* parent_ = nullptr;  // null: the place is *where_ itself
  std::string_view key_;
  std::size_t index_ = 0;
  bool isIndex_ = false;
};

/// The errors of one load, in the order they were found until they are put in document order.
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
  void Add(const Place& place, std::string message) { Add(place.ToWhere(), std::move(message)); }
  bool Empty() const { return errors_.empty(); }
  /// No more errors are kept: work that only improves a message can be skipped.
  bool Full() const { return errors_.size() >= kMaxErrors; }
  /// " (did you mean \"x\"?)" while errors are still listed, else "" (the hint would be dropped).
  std::string Hint(std::string_view name, const std::vector<std::string_view>& candidates) const;
  std::size_t Count() const { return errors_.size(); }
  std::vector<LoadError> Take() { return std::move(errors_); }

  /// Puts the errors of `file` found from error `from` on in the order of the values they name
  /// in `root`, the file's document: each takes a place one of them held, so the other files'
  /// errors stay where they are. Errors at one value keep the order they were found in.
  void SortByDocument(std::size_t from, const std::string& file, const Json& root);
  /// Groups the errors by file: `first`'s, then the others in the order they were first named,
  /// each file's errors in the order they have.
  void GroupByFile(const std::string& first);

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

/// Reads and parses `path` within the limits (size too).
std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, const LoadLimits& limits,
                                         Diagnostics& diagnostics);
/// Parses `text` as the file `path` within the limits (size too).
std::optional<JsonDocument> ParseJsonText(const std::filesystem::path& path, std::string_view text,
                                          const LoadLimits& limits, Diagnostics& diagnostics);

}  // namespace Waystrike::Engine::LevelLoad
