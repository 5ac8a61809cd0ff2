// The editor's fixture level (tests/data/editor) copied into a test folder and opened, so that
// saving writes the copy.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "editor/document/LevelEditor.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Editor {

/// Faults by name in test failures.
inline void PrintTo(EditFault fault, std::ostream* out) { *out << ToString(fault); }

}  // namespace Waystrike::Editor

namespace Waystrike::Testing {

inline const std::filesystem::path kEditorFixtures = std::filesystem::path(WAYSTRIKE_TEST_DATA) / "editor";

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"Session.scene.json", "templates/arrow.template.json", "templates/medkit.template.json"}) {
      folder.Write(file, ReadFile(kEditorFixtures / file));
    }
    std::string error;
    editor = Editor::LevelEditor::Open(Engine::ContentFolder(folder.Path()), folder / "Session.scene.json", world, error);
    ASSERT_TRUE(editor) << error;
    ASSERT_EQ(editor->LoadError(), "");
    original = editor->Document().Text();
  }

  /// The entry of the `index`-th component of the live object at an object entry.
  Editor::ComponentEntry EntryOf(std::string_view object, std::size_t index = 0) const {
    const Engine::Object* live = editor->Map().ObjectAt(object);
    if (live == nullptr || index >= live->Components().size()) {
      ADD_FAILURE() << "no component " << index << " at " << object;
      return {};
    }
    const Editor::ComponentEntry* entry = editor->Map().EntryOf(live->Components()[index]);
    if (entry == nullptr) ADD_FAILURE() << "no entry for component " << index << " at " << object;
    return entry ? *entry : Editor::ComponentEntry{};
  }
  /// The live object at an object entry's child path ("Head" of a placed template), or null.
  const Engine::Object* LiveAt(std::string_view object) const { return editor->Map().ObjectAt(object); }

  TestFolder folder{"editor"};
  Engine::World world;
  std::optional<Editor::LevelEditor> editor;
  std::string original;
};

}  // namespace Waystrike::Testing
