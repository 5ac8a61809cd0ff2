// A level file being edited: its text, byte for byte as read, and the span tree of that text.
// Every change is a splice of new text into the old at a value's place, so what no edit touched
// keeps its exact bytes, key order and object order, and an unchanged document saves the bytes
// it was read from. The view does not edit the document directly: it calls LevelEditor, whose
// commands are made of these edits; it reads Text(), Tree() and Modified().
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/EditResult.hpp"
#include "editor/document/JsonSpans.hpp"
#include "engine/files/ContentFolder.hpp"

namespace Waystrike::Editor {

/// One change of the text: at `offset`, `removed` gave way to `inserted`. Undone by the splice
/// with the two swapped.
struct Splice {
  std::size_t offset = 0;
  std::string removed;
  std::string inserted;

  Splice Inverse() const { return {offset, inserted, removed}; }
};

class LevelDocument {
 public:
  /// Reads a scene or template file of the content folder (the path must lie inside one of its
  /// folders, as every level file does), within the level files' size and JSON limits.
  static std::optional<LevelDocument> Open(const Engine::ContentFolder& content, const std::filesystem::path& file,
                                           std::string& error);
  /// A scene of the content folder by name.
  static std::optional<LevelDocument> OpenScene(const Engine::ContentFolder& content, std::string_view name,
                                                std::string& error);
  /// A document of the given text, to be saved at `file` (tests, the fuzz harness).
  static std::optional<LevelDocument> FromText(std::filesystem::path file, std::string text, std::string& error);

  const std::filesystem::path& File() const { return file_; }
  const std::string& Text() const { return text_; }
  /// The span tree of Text(); what it hands out lasts until the next edit.
  const JsonSpans& Tree() const { return tree_; }
  /// The text differs from what was last read or saved.
  bool Modified() const { return text_ != saved_; }

  /// The edits. Each one either changes the text and returns Done with the splice made, or
  /// changes nothing and returns what was wrong (the fault and the pointer). `json` is one
  /// JSON value as text.
  /// Replaces the value at `pointer`.
  EditResult Set(std::string_view pointer, std::string_view json, Splice* made = nullptr);
  /// Inserts into the array at `pointer` before element `index` (its size: at the end).
  EditResult Insert(std::string_view pointer, std::size_t index, std::string_view json, Splice* made = nullptr);
  /// Adds a key at the end of the object at `pointer`; refused when the key is there already.
  EditResult AddKey(std::string_view pointer, std::string_view key, std::string_view json, Splice* made = nullptr);
  /// The same, placed before the first of the keys `before` that the object has (at the end
  /// when it has none), so that "position" lands above "components" as a person writes it.
  EditResult AddKeyBefore(std::string_view pointer, std::string_view key, std::string_view json,
                          const std::vector<std::string_view>& before, Splice* made = nullptr);
  /// Removes an array element or an object's key, with its separator.
  EditResult Remove(std::string_view pointer, Splice* made = nullptr);
  /// Applies a splice made earlier (undo, redo); refused when the text does not hold `removed`
  /// at its offset or the result is not JSON.
  EditResult Apply(const Splice& splice);

  /// Writes the text to the file, replacing it atomically; "" or what went wrong. A file that
  /// changed on the disk since it was read or saved (another editor, a tool) is not written
  /// over unless `replaceChanged` says so, or that change would be lost unseen.
  std::string Save(bool replaceChanged = false);

 private:
  LevelDocument(std::filesystem::path file, std::string text, JsonSpans tree);
  EditResult Replace(std::size_t begin, std::size_t end, std::string inserted, std::string_view pointer,
                     Splice* made);

  std::filesystem::path file_;
  std::string text_;
  std::string saved_;
  JsonSpans tree_;
};

}  // namespace Waystrike::Editor
