// The scene map on the demo's level, the checks on an unsaved document, and the field values a
// widget gives checked against their registered types.
#include <gtest/gtest.h>

#include "app/CheckCommand.hpp"
#include "editor/document/FieldValue.hpp"
#include "editor/document/LevelEditor.hpp"
#include "engine/scene/TypeBuilder.hpp"
#include "tests/editor/EditorFixture.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Editor;

// Holds the editor's picture of a level against the level's JSON text, and the values it accepts
// against the field types. A document is built into a world, and the scene map filled on the way
// links each live object and component to the JSON pointer of its entry. Edits change only the
// document's text, so the tests tell text, file and world apart by making them differ. Check
// findings are looked for by pointer, line and column of that text. The field value cases need
// neither world nor document.
TEST(EditorSceneMap, EveryObjectAndComponentOfTheDemosLevelMapsToItsEntryAndBack) {
  const Engine::ContentFolder content = DemoContentFolder();  // its sprites are made by the build
  std::string error;
  std::optional<LevelDocument> document = LevelDocument::OpenScene(content, "Level1", error);
  ASSERT_TRUE(document) << error;
  Engine::World world;
  SceneMap map;
  ASSERT_TRUE(BuildDocument(world, content, *document, map, error)) << error;
  // The loops below would pass on an empty map, so the size is asserted first.
  ASSERT_GT(map.Objects().size(), 100u);
  std::size_t overrides = 0;
  for (const auto& [object, pointer] : map.Objects()) {
    ASSERT_EQ(map.ObjectAt(pointer), object) << pointer;
    const ObjectEntry* entry = map.EntryOf(object);
    ASSERT_NE(entry, nullptr) << pointer;
    EXPECT_EQ(entry->pointer, pointer);
    EXPECT_EQ(entry->insideTemplate, "");
    // An object places a template exactly when its entry in the text has a "template" key.
    EXPECT_EQ(entry->placesTemplate, document->Tree().Find(pointer)->Find("template") != nullptr) << pointer;
    for (const Engine::Component* component : object->Components()) {
      const ComponentEntry* mapped = map.EntryOf(component);
      ASSERT_NE(mapped, nullptr) << pointer << " " << component->Type().name;
      EXPECT_EQ(mapped->ObjectPointer(), pointer);
      // An override has its pointer below the placing object's "/overrides/". It is counted and
      // skipped here, since the "type" comparison below is for components written out in the
      // level.
      if (mapped->IsOverride()) {
        ++overrides;
        EXPECT_TRUE(mapped->pointer.starts_with(pointer + "/overrides/")) << mapped->pointer;
        continue;
      }
      // The entry the loader named is the component's own: its "type" is the component's.
      const JsonSpan* type = document->Tree().Find(mapped->pointer + "/type");
      ASSERT_NE(type, nullptr) << mapped->pointer;
      EXPECT_EQ(type->Text(), component->Type().name) << mapped->pointer;
    }
  }
  // Without at least one override the branch above would have gone untested.
  EXPECT_GT(overrides, 0u) << "Level1 places templates";
}

using EditorWorld = EditorFixture;

TEST_F(EditorWorld, TheEditorsSceneIsStagedAndTheGamesRestartBuildsTheDocumentIntoTheScene) {
  ASSERT_TRUE(editor->Move("/objects/4", {3, 0, 6}).Ok());
  // Looked up after the move, because a command rebuilds the world and an object found earlier
  // would be a stale pointer.
  const Engine::Object* grunt = LiveAt("/objects/4");
  ASSERT_NE(grunt, nullptr);
  EXPECT_FALSE(grunt->IsLive()) << "no hook runs in the editor's world";
  // The game restarts its scene by name (the view plays the level in this world).
  ASSERT_TRUE(world.LoadSceneNow("Session"));
  // The restart loads the scene anew, so the object is found again by its path and the earlier
  // pointer is not used any more.
  const Engine::Object* restarted = world.FindByPath("Grunt");
  ASSERT_NE(restarted, nullptr);
  EXPECT_TRUE(restarted->IsLive());
  // The move was never saved, so x can be 3 only if the restart read the document.
  EXPECT_EQ(restarted->LocalPosition().x, 3) << "the document as it was, not the file";
}

using EditorLiveCheck = EditorFixture;

TEST_F(EditorLiveCheck, FindingsOfTheUnsavedTextNameTheirPointerObjectAndLine) {
  std::vector<CheckEntry> found = editor->Check();
  // The list mixes notes with errors. This takes the first entry that is an error.
  auto error = std::find_if(found.begin(), found.end(), [](const CheckEntry& entry) { return !entry.note; });
  ASSERT_NE(error, found.end());
  EXPECT_EQ(error->pointer, "/objects/1/components/0/playerInterface");
  EXPECT_EQ(error->objectPointer, "/objects/1");
  EXPECT_EQ(error->line, 11);
  EXPECT_NE(error->message.find("WSKPlayer on \"Player\""), std::string::npos) << error->message;
  // Unset the first waypoint without saving: the check sees the document, not the file.
  ASSERT_TRUE(editor->SetField(EntryOf("/objects/0"), "currentWaypoint", FieldValue::Null()).Ok());
  // Assigning the new list ends the life of the iterator taken from the old one.
  found = editor->Check();
  // Any position will do: the player's error from the first check was not mended and may still be
  // listed before this one.
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const CheckEntry& entry) {
    return !entry.note && entry.pointer == "/objects/0/components/0/currentWaypoint" && entry.objectPointer == "/objects/0";
  }));
}

TEST_F(EditorLiveCheck, WithTheCommandsValueWriterTheValueChangedHooksNotesComeToo) {
  auto fixNote = [](const CheckEntry& entry) { return entry.message.find("value-changed hook") != std::string::npos; };
  std::vector<CheckEntry> found = editor->Check();
  // The same editor is checked first without a writer, which shows that the notes found later come
  // from setting it.
  EXPECT_FALSE(std::any_of(found.begin(), found.end(), fixNote));
  editor->SetFixWriter(App::LevelFixWriter());
  found = editor->Check();
  auto note = std::find_if(found.begin(), found.end(), fixNote);
  ASSERT_NE(note, found.end());
  // The search went by the message alone, so that the entry is a note and not an error is asserted
  // apart.
  EXPECT_TRUE(note->note);
  EXPECT_EQ(note->pointer, "/objects/3/children/0/components/0/removeEnemiesDelay");
  EXPECT_EQ(note->message, "WSKWaypoint's value-changed hook changes \"removeEnemiesDelay\" from 3.0 to 0.0");
}

TEST_F(EditorLiveCheck, AnUnsavedDocumentThatDoesNotLoadListsItsLoadErrorsAtTheTextsLines) {
  // A command cannot break a loading level, so the file is opened broken.
  folder.Write("Broken.scene.json", "{ \"objects\": [\n  { \"id\": \"a\",\n    \"components\": [ { \"type\": \"Nothing\" } ] } ] }");
  std::string error;
  // Opening succeeds although the level does not load: the text is sound JSON with an unknown
  // component type. Such errors go to LoadError, while a failed opening fills "error".
  std::optional<LevelEditor> broken =
      LevelEditor::Open(Engine::ContentFolder(folder.Path()), folder / "Broken.scene.json", world, error);
  ASSERT_TRUE(broken) << error;
  // Lines and columns count from 1. On the third line four spaces, the "components" key, the
  // brackets and the "type" key fill columns 1 to 30, so the quote that opens "Nothing" is at 31.
  EXPECT_NE(broken->LoadError().find("Broken.scene.json:3:31 at /objects/0/components/0/type"), std::string::npos)
      << broken->LoadError();
  // The file changes on the disk; the places are those of the document's text.
  folder.Write("Broken.scene.json", "\n\n" + broken->Document().Text());
  std::vector<CheckEntry> found = broken->Check();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].objectPointer, "/objects/0");
  EXPECT_EQ(found[0].line, 3);
  EXPECT_EQ(found[0].column, 31);
  // Edits are still made on a level that does not load; it still does not.
  ASSERT_TRUE(broken->Move("/objects/0", {1, 2, 3}).Ok());
  // The move changed the position only, and the unknown type still stops the load.
  EXPECT_NE(broken->LoadError(), "");
}

TEST_F(EditorLiveCheck, ATemplateFileOpensShowsAndChecksButItsObjectsAreEditedWhereTheyArePlaced) {
  std::string error;
  std::optional<LevelEditor> arrow = LevelEditor::Open(Engine::ContentFolder(folder.Path()),
                                                       folder / "templates/arrow.template.json", world, error);
  ASSERT_TRUE(arrow) << error;
  EXPECT_EQ(arrow->LoadError(), "");
  EXPECT_NE(world.FindByPath("Arrow"), nullptr);
  EXPECT_TRUE(arrow->Check().empty());
  // The empty pointer names the root of the document, which is the template's own object. Both
  // edits are refused and must leave the document unmodified.
  EXPECT_EQ(arrow->Move("", {0, 0, 1}).Fault(), EditFault::NoSuchValue);
  EXPECT_EQ(arrow->Duplicate("/children/0").Fault(), EditFault::NoSuchValue);
  EXPECT_FALSE(arrow->Document().Modified());
}

TEST(EditorFieldValue, WidgetValuesAreCheckedAndWrittenAsTheLevelFilesWriteThem) {
  const Engine::FieldNote none;
  const Engine::FieldNote ranged{"", "degrees", -90.0, 90.0};
  // Gives either the JSON written or "refused: " with the fault's name, so that each case below is
  // one comparison of strings.
  auto write = [](const Engine::FieldType& type, const Engine::FieldNote& note, const FieldValue& value) {
    std::string json;
    EditResult result = WriteFieldValue(type, note, value, "T.f", json);
    return result.Ok() ? json : "refused: " + std::string(ToString(result.Fault()));
  };
  // Widened to a double, 0.1f is about 0.10000000149. The file gets the short text, not those
  // digits.
  EXPECT_EQ(write(Engine::FieldTypeOf<float>(), none, FieldValue::Number(0.1f)), "0.1");
  EXPECT_EQ(write(Engine::FieldTypeOf<float>(), none, FieldValue::Number(-0.0)), "0");
  // The largest float is about 3.4e38. With no range in the note this is a wrong value, not one
  // out of range.
  EXPECT_EQ(write(Engine::FieldTypeOf<float>(), none, FieldValue::Number(1e39)), "refused: wrong value");
  EXPECT_EQ(write(Engine::FieldTypeOf<float>(), ranged, FieldValue::Number(91)), "refused: out of range");
  EXPECT_EQ(write(Engine::FieldTypeOf<int>(), none, FieldValue::Number(3)), "3");
  EXPECT_EQ(write(Engine::FieldTypeOf<bool>(), none, FieldValue::Text("yes")), "refused: wrong value");
  EXPECT_EQ(write(Engine::FieldTypeOf<std::string>(), none, FieldValue::Text("a\"b")), R"("a\"b")");
  // The range holds for each part of a vector, and its limits belong to it: -90 passes here, while
  // the 100 below is refused.
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Vector3>(), ranged, FieldValue::Numbers({1, 2.5, -90})), "[1, 2.5, -90]");
  // Both numbers are within the range, so the fault is their count.
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Vector3>(), ranged, FieldValue::Numbers({1, 2})), "refused: wrong value");
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Vector3>(), ranged, FieldValue::Numbers({1, 2, 100})), "refused: out of range");
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Color>(), none, FieldValue::Numbers({1, 0.5, 0, 1})), "[1, 0.5, 0, 1]");
  // A colour's parts are limited even when the note gives no range.
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Color>(), none, FieldValue::Numbers({1, 2, 0, 1})), "refused: out of range");
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Ref<Engine::Object>>(), none, FieldValue::Null()), "null");
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Ref<Engine::Object>>(), none, FieldValue::Text("#a")), R"("#a")");
  // A reference is written as "#" and an id, and the bare id is not completed.
  EXPECT_EQ(write(Engine::FieldTypeOf<Engine::Ref<Engine::Object>>(), none, FieldValue::Text("a")), "refused: wrong value");
  // The field's type is refused as a whole, though the one number given would fit an element.
  EXPECT_EQ(write(Engine::FieldTypeOf<std::vector<float>>(), none, FieldValue::Numbers({1})), "refused: wrong kind");
}

}  // namespace
}  // namespace Waystrike::Testing
