// The content folder: where scene, template and asset files live, and the one place that turns
// their names into file paths, refusing anything that would reach outside the folder. It may be
// a search path of folders (a game's own first, then the kit's): a name is the first folder's
// file that has it, each folder confined on its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

/// Content folders as options name them, the game's own first; one folder may be given alone.
class ContentFolderList : public std::vector<std::string> {
 public:
  using std::vector<std::string>::vector;
  ContentFolderList() = default;
  ContentFolderList(const char* folder) : std::vector<std::string>{folder} {}
  ContentFolderList(std::string folder) : std::vector<std::string>{std::move(folder)} {}
  ContentFolderList(const std::filesystem::path& folder) : std::vector<std::string>{folder.string()} {}
};

class ContentFolder {
 public:
  /// Scene files are `<root>/<name>.scene.json`.
  static constexpr std::string_view kSceneSuffix = ".scene.json";
  /// Template files are `<root>/<path>.template.json` ("templates/arrow").
  static constexpr std::string_view kTemplateSuffix = ".template.json";

  explicit ContentFolder(std::filesystem::path root);
  /// Folders searched in order; at least one.
  explicit ContentFolder(std::vector<std::filesystem::path> roots);
  static ContentFolder Of(const ContentFolderList& roots);
  /// The first folder (the game's own).
  const std::filesystem::path& Root() const { return roots_.front(); }
  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  /// The file of a scene; a name must match [A-Za-z0-9_-]+ and the file must exist.
  std::optional<std::filesystem::path> ScenePath(std::string_view name, std::string& error) const;
  /// The file of a template by its path inside the folder, without suffix ("templates/arrow").
  std::optional<std::filesystem::path> TemplatePath(std::string_view path, std::string& error) const;
  /// The file of a named asset that is not declared inline: `<root>/<kind>s/<name>.json`.
  std::optional<std::filesystem::path> AssetPath(std::string_view kind, std::string_view name,
                                                 std::string& error) const;
  /// A file that level data names by its path inside the folder ("sprites/bullet.png"): plain
  /// segments only, then followed link by link without ever looking outside the folder, and a
  /// regular file there. Every file a level names goes through here. `what` names it in the
  /// error ("image file"); an error never tells whether something outside the folder exists.
  std::optional<std::filesystem::path> File(std::string_view relative, std::string_view what,
                                            std::string& error) const;
  /// The template path of a template file inside the folder ("templates/arrow"), or "" when
  /// the file is not one.
  std::string TemplateName(const std::filesystem::path& file) const;
  /// The path of `file` inside the folder it lies in ("templates/arrow.template.json"), or ""
  /// when it lies in none.
  std::string RelativePath(const std::filesystem::path& file) const;
  /// The folder `file` lies in, as it was given ("../kit/content"), or "" when it lies in none.
  std::string FolderOf(const std::filesystem::path& file) const;

  /// A scene name: 1 to 128 of [A-Za-z0-9_-].
  static bool IsValidSceneName(std::string_view name);
  /// A relative path of plain segments ([A-Za-z0-9_.-], no "." or ".."), '/'-separated.
  static bool IsSafeRelativePath(std::string_view path);

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string_view what,
                                               std::string& error) const;
  enum class Found { Yes, No, Refused };
  Found ResolveIn(const std::filesystem::path& root, std::string_view relative, std::string_view what,
                  std::string& error) const;

  /// The first folder `file` lies in, with the path inside it; null when it lies in none.
  const std::filesystem::path* Holding(const std::filesystem::path& file, std::filesystem::path& relative) const;

  std::vector<std::filesystem::path> roots_;
};

}  // namespace Waystrike::Engine
