// Name-to-file resolution for the content folder, with the checks that keep every read inside it.
#include "engine/files/ContentFolder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>


namespace Waystrike::Engine {

namespace fs = std::filesystem;

namespace {

// Turns names from content into file paths in two stages. The text is checked first, which rejects
// odd characters and `..`; Resolve then walks the real folder link by link and accepts only a
// regular file that ends up below the root. The public lookups differ in their name rules and in
// the suffix or subfolder they add, and meet in Resolve. Failures return nullopt and put the
// reason in `error`.
constexpr int kMaxLinks = 40;  // as the system's own limit on links in one lookup

bool IsPlainSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  for (char c : segment) {
    bool plain =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!plain) return false;
  }
  return true;
}

/// `inner` is `outer` or lies below it (compared name by name).
bool StartsWith(const fs::path& inner, const fs::path& outer) {
  // Comparing whole names matters: `/data/content2` begins with the text `/data/content` but is
  // not below it. Equal paths count as inside.
  auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outerEnd == outer.end();
}

/// Pushes the names of `text` so that the first one is popped first.
void PushNames(std::string_view text, std::vector<std::string>& pending) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t slash = std::min(text.find('/', start), text.size());
    names.emplace_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  // Stored backwards because Walk pops from the end: "a/b/c" is pushed as c, b, a.
  pending.insert(pending.end(), names.rbegin(), names.rend());
}

// Missing also covers entries that cannot be examined and chains of too many links.
enum class Place { Inside, Outside, Missing };

/// Walks `relative` from the real root one name at a time, as the system would, reading the
/// links it meets. Nothing outside the folder is ever looked at: a step that leaves it (other
/// than up through the folder's own parents) ends the walk, so the answer cannot depend on
/// what exists there.
Place Walk(const fs::path& realRoot, std::string_view relative, fs::path& found) {
  std::vector<std::string> pending;
  PushNames(relative, pending);
  fs::path at = realRoot;
  int links = 0;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name.empty() || name == ".") continue;
    const fs::path next = name == ".." ? at.parent_path() : at / name;
    if (!StartsWith(next, realRoot)) {
      // The folder's own parents hold no links (the root is real): passing through is safe.
      if (!StartsWith(realRoot, next)) return Place::Outside;
      at = next;
      continue;
    }
    std::error_code code;
    // Looks at the entry itself without following a link, so that Walk can check the target's
    // names one by one.
    const fs::file_status status = fs::symlink_status(next, code);
    if (code || !fs::exists(status)) return Place::Missing;
    if (fs::is_symlink(status)) {
      const fs::path target = fs::read_symlink(next, code);
      // The count covers the whole walk, so links that point at each other end as Missing rather
      // than looping forever.
      if (code || ++links > kMaxLinks) return Place::Missing;
      // An absolute target restarts at the top. With the root at `/srv/content`, a link to
      // `/srv/content/a.json` passes through `/srv` and comes back in, while one to `/etc/a` stops
      // at `/etc`.
      if (target.is_absolute()) at = target.root_path();
      // The target's names go on top of those still pending, and `at` is still the link's own
      // directory, where a relative target starts.
      PushNames(target.generic_string(), pending);
      continue;
    }
    at = next;
  }
  found = at;
  // Ending on the root itself, or on one of its parents, counts as Outside.
  return at != realRoot && StartsWith(at, realRoot) ? Place::Inside : Place::Outside;
}

}  // namespace

ContentFolder::ContentFolder(fs::path root) : roots_{std::move(root)} {}

ContentFolder::ContentFolder(std::vector<fs::path> roots) : roots_(std::move(roots)) {
  if (roots_.empty()) roots_.emplace_back("content");
}

ContentFolder ContentFolder::Of(const ContentFolderList& roots) {
  return ContentFolder(std::vector<fs::path>(roots.begin(), roots.end()));
}

// Splits at each '/' and checks every piece, so "/a", "a//b" and "a/" fail on an empty segment.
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

std::optional<fs::path> ContentFolder::File(std::string_view relative, std::string_view what,
                                            std::string& error) const {
  if (!IsSafeRelativePath(relative)) {
    error = fmt::format(
        "{} \"{}\" is not valid: expected a path inside the content folder, plain names (letters, digits, '_', '-', "
        "'.') joined by '/'",
        what, relative);
    return std::nullopt;
  }
  return Resolve(relative, what, error);
}

std::optional<fs::path> ContentFolder::Resolve(std::string_view relative, std::string_view what,
                                               std::string& error) const {
  // A file refused in one folder (a link leading out of it) stays refused: a later folder never
  // stands in for it, so what a level reaches does not depend on what lies outside a folder.
  for (const fs::path& root : roots_) {
    const Found found = ResolveIn(root, relative, what, error);
    if (found == Found::Yes) return root / relative;
    if (found == Found::Refused) return std::nullopt;
  }
  if (roots_.size() > 1) {
    std::string folders;
    for (const fs::path& root : roots_) folders += (folders.empty() ? "\"" : ", \"") + root.string() + "\"";
    error = fmt::format("{} \"{}\" does not exist in the content folders {}", what, relative, folders);
  }
  return std::nullopt;
}

ContentFolder::Found ContentFolder::ResolveIn(const fs::path& root, std::string_view relative, std::string_view what,
                                              std::string& error) const {
  const fs::path file = root / relative;
  std::error_code code;
  const fs::path realRoot = fs::canonical(root, code);
  if (code) {
    error = fmt::format("the content folder \"{}\" cannot be read: {}", root.string(), code.message());
    return Found::Refused;
  }
  fs::path real;
  switch (Walk(realRoot, relative, real)) {
    case Place::Outside:
      error = fmt::format("{} \"{}\" lies outside the content folder \"{}\"", what, file.string(), root.string());
      return Found::Refused;
    case Place::Missing:
      error = fmt::format("{} \"{}\" does not exist", what, file.string());
      return Found::No;
    case Place::Inside:
      break;
  }
  if (!fs::is_regular_file(real, code)) {
    error = fmt::format("{} \"{}\" is not a regular file", what, file.string());
    return Found::Refused;
  }
  return Found::Yes;
}

// Stricter than a path segment: no '.' and no '/', so a scene sits directly in the root.
bool ContentFolder::IsValidSceneName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::optional<fs::path> ContentFolder::ScenePath(std::string_view name, std::string& error) const {
  if (!IsValidSceneName(name)) {
    error = fmt::format("scene name \"{}\" is not valid: expected letters, digits, '_' or '-' only", name);
    return std::nullopt;
  }
  return Resolve(std::string(name) + std::string(kSceneSuffix), "scene file", error);
}

std::optional<fs::path> ContentFolder::TemplatePath(std::string_view path, std::string& error) const {
  if (!IsSafeRelativePath(path)) {
    error = fmt::format(
        "template path \"{}\" is not valid: expected a path inside the content folder such as \"templates/arrow\"",
        path);
    return std::nullopt;
  }
  return Resolve(std::string(path) + std::string(kTemplateSuffix), "template file", error);
}

std::optional<fs::path> ContentFolder::AssetPath(std::string_view kind, std::string_view name,
                                                 std::string& error) const {
  if (!IsSafeRelativePath(name)) {
    error = fmt::format("{} name \"{}\" is not valid: expected letters, digits, '_', '-', '.' and '/'", kind, name);
    return std::nullopt;
  }
  // Kind "sound" and name "ui/click" give "sounds/ui/click.json".
  return Resolve(fmt::format("{}s/{}.json", kind, name), fmt::format("{} file", kind), error);
}

const fs::path* ContentFolder::Holding(const fs::path& file, fs::path& relative) const {
  for (const fs::path& root : roots_) {
    relative = file.lexically_normal().lexically_relative(root.lexically_normal());
    if (!relative.empty() && *relative.begin() != "..") return &root;
  }
  return nullptr;
}

std::string ContentFolder::RelativePath(const fs::path& file) const {
  fs::path relative;
  return Holding(file, relative) ? relative.generic_string() : std::string();
}

std::string ContentFolder::FolderOf(const fs::path& file) const {
  fs::path relative;
  const fs::path* root = Holding(file, relative);
  return root ? root->string() : std::string();
}

std::string ContentFolder::TemplateName(const fs::path& file) const {
  std::string relative = RelativePath(file);
  if (relative.size() <= kTemplateSuffix.size() || !relative.ends_with(kTemplateSuffix)) return {};
  relative.resize(relative.size() - kTemplateSuffix.size());
  return IsSafeRelativePath(relative) ? relative : std::string();
}

}  // namespace Waystrike::Engine
