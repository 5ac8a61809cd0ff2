// Reading level files within the load limits.
#include "engine/io/JsonFile.hpp"

#include <fmt/format.h>

#include "engine/files/FileBytes.hpp"
#include "engine/io/NameMatch.hpp"

namespace Waystrike::Engine::LevelLoad {

std::string Diagnostics::Hint(std::string_view name, const std::vector<std::string_view>& candidates) const {
  return Full() ? std::string() : DidYouMean(name, candidates);
}

Where Where::operator/(std::string_view key) const { return {file, pointer + '/' + JsonPointerKey(key)}; }

Where Where::operator/(std::size_t index) const { return {file, pointer + '/' + std::to_string(index)}; }

Where Place::ToWhere() const {
  if (parent_ == nullptr) return *where_;
  const Where above = parent_->ToWhere();
  return isIndex_ ? above / index_ : above / key_;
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
  document.fingerprint = std::hash<std::string_view>()(text);
  return document;
}

}  // namespace Waystrike::Engine::LevelLoad
