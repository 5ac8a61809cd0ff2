// Reading level files within the load limits.
#include "engine/io/JsonFile.hpp"

#include <fmt/format.h>

#include <charconv>

#include "engine/files/FileBytes.hpp"
#include "engine/io/NameMatch.hpp"

namespace Waystrike::Engine::LevelLoad {

std::string Diagnostics::Hint(std::string_view name, const std::vector<std::string_view>& candidates) const {
  return Full() ? std::string() : DidYouMean(name, candidates);
}

// The temporary places live until the end of the return statement, long enough for ToWhere to walk
// them. The result owns its pointer text but still borrows the file name.
Where Where::operator/(std::string_view key) const { return (Place(*this) / key).ToWhere(); }

Where Where::operator/(std::size_t index) const { return (Place(*this) / index).ToWhere(); }

Where Place::ToWhere() const {
  std::string pointer;
  // Room for a few more steps than most places have: one allocation for the pointer.
  pointer.reserve(where_->pointer.size() + 48);
  AppendPointer(pointer);
  return {where_->file, std::move(pointer)};
}

// Recurses to the outermost place first, so the steps come out from the root down: a Where at
// "/objects" followed by / 2 / "name" gives "/objects/2/name".
void Place::AppendPointer(std::string& pointer) const {
  if (parent_ == nullptr) {
    pointer += where_->pointer;
    return;
  }
  parent_->AppendPointer(pointer);
  pointer += '/';
  if (isIndex_) {
    // A 64-bit index has at most 20 digits, so to_chars cannot run out of room and its error is
    // not looked at.
    char digits[24];
    pointer.append(digits, std::to_chars(digits, digits + sizeof digits, index_).ptr);
  } else if (key_.find_first_of("~/") == std::string_view::npos) {
    pointer += key_;
  } else {
    pointer += JsonPointerKey(key_);
  }
}

std::optional<JsonDocument> ReadJsonFile(const std::filesystem::path& path, const LoadLimits& limits,
                                         Diagnostics& diagnostics) {
  std::string error;
  std::optional<std::string> text = ReadFileBytes(path, limits.maxFileBytes, error);
  if (!text) {
    diagnostics.Add(path.string(), "", error);
    return std::nullopt;
  }
  return ParseJsonText(path, *text, limits, diagnostics);
}

std::optional<JsonDocument> ParseJsonText(const std::filesystem::path& path, std::string_view text,
                                          const LoadLimits& limits, Diagnostics& diagnostics) {
  JsonDocument document{path, path.string(), {}, 0};
  // LoadMain can hand in text that did not come through ReadFileBytes, so the limit is tested here
  // too; a text of exactly maxFileBytes passes.
  if (text.size() > limits.maxFileBytes) {
    diagnostics.Add(document.display, "", fmt::format("is larger than the limit of {} bytes", limits.maxFileBytes));
    return std::nullopt;
  }
  JsonProblem problem;
  std::optional<Json> root = ParseJson(text, limits.Json(), problem);
  if (!root) {
    diagnostics.Add(document.display, problem.pointer,
                    problem.pointer.empty() ? "is not valid JSON: " + problem.message : problem.message);
    return std::nullopt;
  }
  document.root = std::move(*root);
  // std::hash promises equal results for equal text only within one run of the program, so this
  // value is for comparing loads in one process, not for storing.
  document.fingerprint = std::hash<std::string_view>()(text);
  return document;
}

}  // namespace Waystrike::Engine::LevelLoad
