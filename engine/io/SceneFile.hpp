// Scene and template files: read, check and build levels from JSON in the content folder.
// A file is checked completely (every error collected) before anything is built, so a bad
// file never loads half-way. The format is described in docs/level-format.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/ContentFolder.hpp"
#include "engine/files/FileBytes.hpp"
#include "engine/files/JsonLimits.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

/// One problem in a level file.
class SourcePlaces;

struct LoadError {
  std::string file;     // the file as it was found ("content/Level1.scene.json")
  std::string pointer;  // JSON pointer of the offending value; "" for the file as a whole
  std::string message;  // what is wrong and what was expected
  /// "FILE:LINE:COLUMN at POINTER (object "id", named "Name"): MESSAGE", the place read from
  /// the file only now; "FILE at POINTER: MESSAGE" when the file cannot be read; "FILE: MESSAGE"
  /// for the whole file.
  std::string ToString() const;
  /// The same, with the files read once for many errors.
  std::string ToString(SourcePlaces& places) const;
};

/// Limits against hostile files; each one, when passed, is an error of its own.
struct LoadLimits {
  std::uintmax_t maxFileBytes = FileLimits::kDocumentBytes;
  JsonLimits json;                  // nesting, text length and keys of each file
  std::size_t maxObjects = 100000;  // objects of one load, template copies included
  int maxTemplateNesting = 16;  // templates placed inside templates

  const JsonLimits& Json() const { return json; }
};

/// Where a built component came from, for reports that point back into the files. The texts
/// are the loaded files' own, which the build result keeps.
struct BuiltComponent {
  Component* component = nullptr;
  std::string_view file;
  std::string_view pointer;  // of the component's entry (an override entry for placed templates)
};

struct BuildResult {
  std::vector<Object*> roots;  // in file order
  std::vector<BuiltComponent> components;
  std::shared_ptr<const void> files;  // what the components' texts belong to
};

class SceneFile {
 public:
  /// Reads and checks a scene file (`*.scene.json`) or a template file (`*.template.json`)
  /// and everything it uses; builds nothing.
  static SceneFile Load(const ContentFolder& content, const std::filesystem::path& file, const LoadLimits& limits = {});
  /// The same for the main file's text as given (an editor's unsaved document); `file` names it
  /// in errors and says whether it is a scene or a template. What it uses is read from the folder.
  static SceneFile LoadText(const ContentFolder& content, const std::filesystem::path& file, std::string_view text,
                            const LoadLimits& limits = {});
  /// The scene `<name>.scene.json` of the content folder; a bad name is an error.
  static SceneFile LoadScene(const ContentFolder& content, std::string_view name, const LoadLimits& limits = {});

  bool Ok() const { return errors_.empty(); }
  /// Every error found, file by file (the loaded file's first, then the others in the order
  /// first named), each file's in the order of the values they name in it.
  const std::vector<LoadError>& Errors() const { return errors_; }
  /// All errors, one a line.
  std::string ErrorText() const;
  /// The scene's name (its file name without ".scene.json").
  const std::string& SceneName() const { return sceneName_; }

  /// Creates every object in file order as a staged tree and, with `publish`, makes the roots
  /// part of the scene (hooks in engine order). Needs Ok(). Without `publish` the objects stay
  /// staged and no hook runs (the checker and the map use that).
  BuildResult Build(World& world, bool publish = true) const;

 private:
  struct Data;
  SceneFile() = default;
  static SceneFile Load(const ContentFolder& content, const std::filesystem::path& file, const std::string_view* text,
                        const LoadLimits& limits);
  std::shared_ptr<const Data> data_;
  std::vector<LoadError> errors_;
  std::string sceneName_;
};

/// The source for World::SetSceneSource: scenes by name from the content folder. A scene
/// that cannot be loaded reports every error and the current scene stays.
SceneSource MakeSceneSource(ContentFolder content, LoadLimits limits = {});

}  // namespace Waystrike::Engine
