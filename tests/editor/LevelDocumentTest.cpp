// The document keeps every byte an edit does not touch: the round trip of the demo's files, the
// splices of each edit against hand-written expectations, and the edits it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/document/LevelDocument.hpp"
#include "engine/files/JsonText.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Editor;
namespace fs = std::filesystem;

// Checks that a level document changes just the bytes an edit asks for, from reading the text to
// saving it. Span lookups turn a JSON pointer into a range of bytes, edits splice new text there,
// and saving writes the whole text back. The edit tests are tables of a text, an edit and the
// expected result or fault. This helper reads a text for them; if it is refused, the test is
// marked failed and goes on with an empty object instead of dereferencing nothing.
LevelDocument Document(std::string text) {
  std::string error;
  std::optional<LevelDocument> document = LevelDocument::FromText("Test.scene.json", std::move(text), error);
  EXPECT_TRUE(document) << error;
  return document ? std::move(*document) : *LevelDocument::FromText("Test.scene.json", "{}", error);
}

TEST(LevelDocumentTest, EverySceneAndTemplateOfTheDemoSavesUnchangedAsTheSameBytes) {
  // Saved into a copy of the content's level files, so that the demo's own are never written.
  TestFolder copy("editor-roundtrip");
  std::vector<fs::path> levels;
  for (const auto& entry : fs::recursive_directory_iterator(WAYSTRIKE_CONTENT)) {
    const std::string name = entry.path().filename().string();
    // Other files of the content, such as pictures, are neither copied nor opened.
    if (!name.ends_with(".scene.json") && !name.ends_with(".template.json")) continue;
    const fs::path relative = fs::relative(entry.path(), WAYSTRIKE_CONTENT);
    copy.Write(relative, ReadFile(entry.path()));
    levels.push_back(relative);
  }
  // Guards against a wrong content path, with which the loop below would check next to nothing.
  ASSERT_GT(levels.size(), 40u);
  const Engine::ContentFolder content(copy.Path());
  for (const fs::path& level : levels) {
    std::string error;
    std::optional<LevelDocument> document = LevelDocument::Open(content, copy / level, error);
    ASSERT_TRUE(document) << error;
    EXPECT_FALSE(document->Modified());
    // With the file gone, the bytes compared below can only come from Save. Otherwise a save that
    // wrote nothing for an unmodified document would pass.
    fs::remove(copy / level);
    ASSERT_EQ(document->Save(), "");
    EXPECT_EQ(copy.Read(level), ReadFile(fs::path(WAYSTRIKE_CONTENT) / level)) << level;
  }
}

TEST(LevelDocumentTest, SpansNameEachValuesBytesAndDecodedText) {
  const std::string text = R"({ "a": [1, -2.5e3, "x\u00e9\n"], "b~/c": { "d": true, "e": null } })";
  std::string error;
  std::optional<JsonSpans> spans = JsonSpans::Read(text, error);
  ASSERT_TRUE(spans) << error;
  // A span runs from begin up to, but not including, end, counted in bytes of the text. A pointer
  // that finds nothing gives "(none)".
  auto bytes = [&](std::string_view pointer) {
    const JsonSpan* value = spans->Find(pointer);
    return value ? text.substr(value->begin, value->end - value->begin) : std::string("(none)");
  };
  EXPECT_EQ(bytes("/a"), R"([1, -2.5e3, "x\u00e9\n"])");
  EXPECT_EQ(bytes("/a/1"), "-2.5e3");
  // The span keeps the number as it was written, and Number gives its value: -2.5e3 is -2500.
  EXPECT_EQ(spans->Find("/a/1")->Number(), -2500.0);
  EXPECT_EQ(spans->Find("/a/2")->Text(), "x\xC3\xA9\n");
  // In a JSON pointer ~0 stands for a tilde and ~1 for a slash, so this names the key "b~/c".
  EXPECT_EQ(bytes("/b~0~1c/e"), "null");
  EXPECT_EQ(bytes("/b~0~1c"), R"({ "d": true, "e": null })");
  // The array has three elements, so index 3 is one past the last.
  EXPECT_EQ(bytes("/a/3"), "(none)");
  // An index with a leading zero is not taken for element 1.
  EXPECT_EQ(bytes("/a/01"), "(none)");
  // A pointer that is not empty has to begin with a slash.
  EXPECT_EQ(bytes("a"), "(none)");
}

TEST(LevelDocumentTest, TheSpanReaderRefusesWhatTheLoaderRefuses) {
  // Each text the level files' parser refuses, the span reader refuses too (or the document would
  // splice into text the loader cannot read).
  const std::vector<std::string> texts = {
      "", "[1,]", "{\"a\" 1}", "[01]", "[1.]", "[-]", "\"a", "\"\\x\"", "\"\x01\"", "[1] 2", "\"\xC0\xAF\"",
      "\"\xED\xA0\x80\"", "\"\\ud800\"", "nul", "[1e]", "{\"a\":1,}", std::string(70, '[') + std::string(70, ']')};
  // Besides broken syntax the list has bad text encoding (an overlong slash, a surrogate as raw
  // bytes, half of an escaped surrogate pair) and arrays nested 70 deep.
  for (const std::string& text : texts) {
    std::string error;
    Engine::JsonProblem problem;
    // The loader's parser is asserted as well, so a text it comes to accept shows up here and the
    // two readers cannot drift apart.
    EXPECT_FALSE(Engine::ParseJson(text, {}, problem)) << text;
    EXPECT_FALSE(JsonSpans::Read(text, error)) << text;
    EXPECT_FALSE(LevelDocument::FromText("x.scene.json", text, error)) << text;
  }
}

// One edit that must succeed: "edit" is run on a document of "text", and the whole text must then
// equal "expected", spaces and line breaks included.
struct EditCase {
  std::string name;
  std::string text;
  std::function<EditResult(LevelDocument&)> edit;
  std::string expected;
};

class DocumentEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(DocumentEdit, SplicesTheNewTextInTheStyleOfItsNeighbours) {
  LevelDocument document = Document(GetParam().text);
  EditResult result = GetParam().edit(document);
  ASSERT_TRUE(result.Ok()) << result.ToString();
  EXPECT_EQ(document.Text(), GetParam().expected);
  EXPECT_TRUE(document.Modified());
}

// Two arrays with an element on each line. "list" has a separator between its elements that an
// edit can copy. "one" has a single element and so none, and the line break must come from the
// space around it.
const std::string kLines = "{\n  \"list\": [\n    1,\n    2\n  ],\n  \"one\": [\n    7\n  ]\n}\n";

// An insert at the index equal to the count appends, as index 2 does in "list". Separators follow
// the neighbours: 9 put into [1,2] gets a comma without a space. AddKey takes the key as it is, so
// "k~/" is written unescaped, unlike in a pointer. An empty array loses its inner space when
// filled, and one emptied becomes [], but a key added to {} gets a space on either side.
INSTANTIATE_TEST_SUITE_P(
    Splices, DocumentEdit,
    ::testing::Values(
        EditCase{"SetKeepsTheRest", R"({"a": [1, 2], "b": 3})", [](LevelDocument& d) { return d.Set("/a/1", "[4, 5]"); },
                 R"({"a": [1, [4, 5]], "b": 3})"},
        EditCase{"InsertFirstOnOneLine", "[1, 2]", [](LevelDocument& d) { return d.Insert("", 0, "0"); }, "[0, 1, 2]"},
        EditCase{"InsertMiddleCopiesTheSeparator", "[1,2]", [](LevelDocument& d) { return d.Insert("", 1, "9"); }, "[1,9,2]"},
        EditCase{"AppendOnManyLines", kLines, [](LevelDocument& d) { return d.Insert("/list", 2, "3"); },
                 "{\n  \"list\": [\n    1,\n    2,\n    3\n  ],\n  \"one\": [\n    7\n  ]\n}\n"},
        EditCase{"AppendToOneOnManyLines", kLines, [](LevelDocument& d) { return d.Insert("/one", 1, "8"); },
                 "{\n  \"list\": [\n    1,\n    2\n  ],\n  \"one\": [\n    7,\n    8\n  ]\n}\n"},
        EditCase{"InsertIntoEmpty", R"({"a": [ ]})", [](LevelDocument& d) { return d.Insert("/a", 0, "1"); }, R"({"a": [1]})"},
        EditCase{"AddKeyCopiesTheColon", R"({"a":1})", [](LevelDocument& d) { return d.AddKey("", "b", "2"); },
                 R"({"a":1, "b":2})"},
        EditCase{"AddKeyToEmpty", R"({"a": {}})", [](LevelDocument& d) { return d.AddKey("/a", "k~/", "true"); },
                 R"({"a": { "k~/": true }})"},
        EditCase{"AddKeyBefore", R"({"id": "x", "components": []})",
                 [](LevelDocument& d) { return d.AddKeyBefore("", "position", "[1, 2, 3]", {"components"}); },
                 R"({"id": "x", "position": [1, 2, 3], "components": []})"},
        EditCase{"RemoveFirst", "[1, 2, 3]", [](LevelDocument& d) { return d.Remove("/0"); }, "[2, 3]"},
        EditCase{"RemoveLast", kLines, [](LevelDocument& d) { return d.Remove("/list/1"); },
                 "{\n  \"list\": [\n    1\n  ],\n  \"one\": [\n    7\n  ]\n}\n"},
        EditCase{"RemoveOnly", R"({"a": [ 1 ], "b": 2})", [](LevelDocument& d) { return d.Remove("/a/0"); }, R"({"a": [], "b": 2})"},
        EditCase{"RemoveKey", R"({"a": 1, "b": 2, "c": 3})", [](LevelDocument& d) { return d.Remove("/b"); },
                 R"({"a": 1, "c": 3})"}),
    CaseName());

// One edit that must be refused, with the fault and the pointer the result has to carry. That
// pointer is not always the edit's argument: adding "k" to "/o" a second time reports "/o/k".
struct RefusalCase {
  std::string name;
  std::function<EditResult(LevelDocument&)> edit;
  EditFault fault;
  std::string pointer;
};

class DocumentRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The cases share one text, and each has to leave it byte for byte the same. A refused edit must
// not mark the document modified either.
TEST_P(DocumentRefusal, NamesTheFaultAndLeavesTheTextAsItWas) {
  const std::string text = R"({"a": [1, 2], "o": {"k": 1}})";
  LevelDocument document = Document(text);
  EditResult result = GetParam().edit(document);
  EXPECT_EQ(result.Fault(), GetParam().fault) << result.ToString();
  EXPECT_EQ(result.Pointer(), GetParam().pointer);
  EXPECT_FALSE(result.Message().empty());
  EXPECT_EQ(document.Text(), text);
  EXPECT_FALSE(document.Modified());
}

// "/a" has two elements, so an insert at 3 is refused where one at 2 would append. "1 2" is
// refused because a value must be exactly one JSON value. Apply carries the old text it expects at
// its offset: at byte 1 stands "a" and not "b", so nothing is replaced.
INSTANTIATE_TEST_SUITE_P(
    Refused, DocumentRefusal,
    ::testing::Values(RefusalCase{"SetNothing", [](LevelDocument& d) { return d.Set("/b", "1"); }, EditFault::NoSuchValue, "/b"},
                      RefusalCase{"SetBadJson", [](LevelDocument& d) { return d.Set("/a/0", "[1,"); }, EditFault::BadJson, "/a/0"},
                      RefusalCase{"SetTwoValues", [](LevelDocument& d) { return d.Set("/a/0", "1 2"); }, EditFault::BadJson, "/a/0"},
                      RefusalCase{"InsertIntoObject", [](LevelDocument& d) { return d.Insert("/o", 0, "1"); }, EditFault::WrongKind, "/o"},
                      RefusalCase{"InsertPastTheEnd", [](LevelDocument& d) { return d.Insert("/a", 3, "1"); }, EditFault::NoSuchValue, "/a"},
                      RefusalCase{"AddKeyTwice", [](LevelDocument& d) { return d.AddKey("/o", "k", "2"); }, EditFault::KeyExists, "/o/k"},
                      RefusalCase{"AddKeyToArray", [](LevelDocument& d) { return d.AddKey("/a", "k", "2"); }, EditFault::WrongKind, "/a"},
                      RefusalCase{"RemoveTheRoot", [](LevelDocument& d) { return d.Remove(""); }, EditFault::NoSuchValue, ""},
                      RefusalCase{"RemoveNothing", [](LevelDocument& d) { return d.Remove("/a/2"); }, EditFault::NoSuchValue, "/a/2"},
                      RefusalCase{"ApplyToOtherText", [](LevelDocument& d) { return d.Apply({1, "\"b\"", "\"c\""}); },
                                  EditFault::NoSuchValue, ""}),
    CaseName());

TEST(LevelDocumentTest, OpensOnlyFilesOfTheContentFolder) {
  TestFolder folder("editor-open");
  folder.Write("content/Inside.scene.json", R"({"objects": []})");
  folder.Write("Outside.scene.json", R"({"objects": []})");
  folder.Write("content/Broken.scene.json", R"({"objects": [)");
  const Engine::ContentFolder content(folder / "content");
  std::string error;
  EXPECT_TRUE(LevelDocument::OpenScene(content, "Inside", error)) << error;
  // The file exists and holds a sound level, so its place outside the folder is the only reason
  // left to refuse it.
  EXPECT_FALSE(LevelDocument::Open(content, folder / "Outside.scene.json", error));
  EXPECT_NE(error.find("not a file of the content folder"), std::string::npos) << error;
  // This path begins with the content folder's own path but leads out of it, so comparing the
  // beginnings of the paths would not be enough.
  EXPECT_FALSE(LevelDocument::Open(content, folder / "content/../Outside.scene.json", error));
  EXPECT_FALSE(LevelDocument::OpenScene(content, "Broken", error));
  // Here the text is at fault, an array that is never closed, and the error has to name the file.
  EXPECT_NE(error.find("Broken.scene.json"), std::string::npos) << error;
}

TEST(LevelDocumentTest, SavingReplacesTheFileAndClearsModified) {
  TestFolder folder("editor-save");
  folder.Write("Level.scene.json", "{ \"objects\": [] }\n");
  std::string error;
  std::optional<LevelDocument> document = LevelDocument::Open(Engine::ContentFolder(folder.Path()), folder / "Level.scene.json", error);
  ASSERT_TRUE(document) << error;
  ASSERT_TRUE(document->Insert("/objects", 0, R"({ "id": "a" })").Ok());
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(document->Save(), "");
  EXPECT_FALSE(document->Modified());
  EXPECT_EQ(folder.Read("Level.scene.json"), "{ \"objects\": [{ \"id\": \"a\" }] }\n");
  // The level must be the only file in the folder once the save is done.
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename(), "Level.scene.json") << "a temporary file stayed";
  }
}

TEST(LevelDocumentTest, AFileChangedOnTheDiskIsNotWrittenOverUnlessAsked) {
  TestFolder folder("editor-changed");
  folder.Write("Level.scene.json", "{ \"objects\": [] }");
  std::string error;
  std::optional<LevelDocument> document = LevelDocument::Open(Engine::ContentFolder(folder.Path()), folder / "Level.scene.json", error);
  ASSERT_TRUE(document) << error;
  ASSERT_TRUE(document->AddKey("", "scene", "\"Level\"").Ok());
  // Written behind the document's back, after it was opened and edited.
  folder.Write("Level.scene.json", "{ \"objects\": [ { \"id\": \"theirs\" } ] }");
  EXPECT_NE(document->Save().find("changed on the disk"), std::string::npos);
  EXPECT_EQ(folder.Read("Level.scene.json"), "{ \"objects\": [ { \"id\": \"theirs\" } ] }");
  // A refused save leaves the document modified, so the edit is still there to be saved.
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(document->Save(true), "");
  // The forced save writes the document's whole text. Nothing is merged, and the object written in
  // between is gone.
  EXPECT_EQ(folder.Read("Level.scene.json"), "{ \"objects\": [], \"scene\": \"Level\" }");
  // A file removed meanwhile is written again: nothing is lost by that.
  std::filesystem::remove(folder / "Level.scene.json");
  // Saving without force is enough here, as a missing file does not count as one changed on the
  // disk.
  EXPECT_EQ(document->Save(), "");
}

}  // namespace
}  // namespace Waystrike::Testing
