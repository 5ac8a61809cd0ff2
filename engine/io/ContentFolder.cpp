// Name-to-file resolution for the content folder, with the checks that keep every read inside it.
#include "engine/io/ContentFolder.hpp"

#include <fmt/format.h>

#include <system_error>

#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

namespace {

// Maps scene, template and asset names to files under one root folder. The name's form is checked
// first, then Resolve checks that the file exists and that its real location is under the root.
// TemplateName goes the other way, from a file to the name that a level would use for it. Failures
// come back as an empty result with `error` set, except in TemplateName, which returns an empty
// string.
bool IsPlainSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (char c : segment) {
    bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// Compares whole path components, not characters, so "/content-old/a" is not taken to be inside
// "/content".
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end();
}

}  // namespace

ContentFolder::ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

// Checks the text between slashes piece by piece. "templates/arrow" passes; "/a", "a//b" and "a/"
// fail because each has an empty segment, and "a/../b" fails on "..".
bool ContentFolder::IsSafeRelativePath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    if (!IsPlainSegment(path.substr(start, slash == std::string_view::npos ? slash : slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::filesystem::path> ContentFolder::Resolve(const std::string& relative, std::string_view what,
                                                            std::string& error) const {
  std::error_code code;
  std::filesystem::path file = root_ / relative;
  if (!std::filesystem::is_regular_file(file, code)) {
    error = fmt::format("{} \"{}\" does not exist", what, file.string());
    return std::nullopt;
  }
  // A symbolic link may still point elsewhere: compare the real locations.
  std::filesystem::path realRoot = std::filesystem::canonical(root_, code);
  // Skipped when the root could not be resolved, as a second call that succeeds would clear the
  // first error from `code`.
  std::filesystem::path realFile = code ? std::filesystem::path() : std::filesystem::canonical(file, code);
  if (code || !IsInside(realFile, realRoot)) {
    error = fmt::format("{} \"{}\" lies outside the content folder \"{}\"", what, file.string(), root_.string());
    return std::nullopt;
  }
  // The path as named under root_ is returned, not the link's target, so TemplateName can still
  // turn it back into a name.
  return file;
}

std::optional<std::filesystem::path> ContentFolder::ScenePath(std::string_view name, std::string& error) const {
  if (!World::IsValidSceneName(name)) {
    error = fmt::format("scene name \"{}\" is not valid: expected letters, digits, '_' or '-' only", name);
    return std::nullopt;
  }
  return Resolve(std::string(name) + std::string(kSceneSuffix), "scene file", error);
}

std::optional<std::filesystem::path> ContentFolder::TemplatePath(std::string_view path, std::string& error) const {
  if (!IsSafeRelativePath(path)) {
    error = fmt::format(
        "template path \"{}\" is not valid: expected a path inside the content folder such as \"templates/arrow\"",
        path);
    return std::nullopt;
  }
  return Resolve(std::string(path) + std::string(kTemplateSuffix), "template file", error);
}

// The folder is the kind with an "s" added: kind "sprite" and name "units/hero" give
// "sprites/units/hero.json".
std::optional<std::filesystem::path> ContentFolder::AssetPath(std::string_view kind, std::string_view name,
                                                              std::string& error) const {
  if (!IsSafeRelativePath(name)) {
    error = fmt::format("{} name \"{}\" is not valid: expected letters, digits, '_', '-', '.' and '/'", kind, name);
    return std::nullopt;
  }
  return Resolve(fmt::format("{}s/{}.json", kind, name), fmt::format("{} file", kind), error);
}

std::string ContentFolder::TemplateName(const std::filesystem::path& file) const {
  // Worked out from the path's text without touching the disk. A file outside root_ gives a path
  // starting with "..", which the last check turns into an empty name.
  std::string relative = file.lexically_relative(root_).generic_string();
  // "<=" also refuses a file whose whole relative path is the suffix, as no name would be left.
  if (relative.size() <= kTemplateSuffix.size() || !relative.ends_with(kTemplateSuffix)) return {};
  relative.resize(relative.size() - kTemplateSuffix.size());
  return IsSafeRelativePath(relative) ? relative : std::string();
}

}  // namespace Waystrike::Engine
