// Each operation of the editor on the fixture level: what it writes, what the rebuilt scene
// then holds, and the edits it refuses, by name, leaving the file as it was.
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/scene/Renderer.hpp"
#include "tests/editor/EditorFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Editor;

// The fixture's entries.
constexpr std::string_view kPistol = "/objects/2";
// Entries are addressed by position in the file, so these hold only while nothing is put in or
// taken out before them. Duplicating /objects/3 puts the copy at /objects/4, and kGrunt then names
// the copy.
constexpr std::string_view kWp0 = "/objects/3/children/0";
constexpr std::string_view kWp1 = "/objects/3/children/1";
constexpr std::string_view kGrunt = "/objects/4";
constexpr std::string_view kMedkit = "/objects/6";
constexpr std::string_view kArrow = "/objects/7";
constexpr std::string_view kCanvas = "/objects/8";

using EditorOperations = EditorFixture;

// Searches the whole file for the exact characters, so spacing and the order of keys are part of
// what a test expects, and a match at any place is enough.
bool Has(const LevelEditor& editor, std::string_view text) {
  return editor.Document().Text().find(text) != std::string::npos;
}

// Both kinds of override key are tried: a component on the template's root goes by its type alone,
// one on a child by the child's path and the type.
TEST_F(EditorOperations, APlacedTemplatesFieldIsAnOverrideAndResettingItGivesTheFileBack) {
  // The medkit places its template: its collider's radius goes under "overrides", the template stays.
  ASSERT_TRUE(editor->SetField(EntryOf(kMedkit, 1), "radius", FieldValue::Number(2)).Ok());
  EXPECT_TRUE(Has(*editor, R"({ "id": "medkit", "template": "templates/medkit", "position": [-2, 0, 12], "overrides": { "Collider": { "radius": 2 } } })"))
      << editor->Document().Text();
  // The live object is looked up after the edit, since the scene is rebuilt from the changed text;
  // this shows that the override reached the built collider and not just the file.
  EXPECT_EQ(LiveAt(kMedkit)->GetComponent<Engine::Collider>()->radius, 2);
  // A child of the arrow's template, beside an override the file has.
  const Engine::Object& head = *LiveAt(kArrow)->Children()[0];
  // Taken by value, because a pointer into the map would not outlast the next edit. The one copy
  // serves both SetField and ResetField, while head itself is read only before the first of them.
  const ComponentEntry renderer = *editor->Map().EntryOf(head.Components()[0]);  // the map is rebuilt by each edit
  EXPECT_EQ(renderer.overrideKey, "Head/Renderer");
  EXPECT_EQ(editor->Map().EntryOf(&head)->insideTemplate, "Head");
  ASSERT_TRUE(editor->SetField(renderer, "shape", FieldValue::Text("sphere")).Ok());
  // The override the file already had stays first and unchanged, and the new key is added after it
  // in the same object.
  EXPECT_TRUE(Has(*editor, R"("overrides": { "WSKWaypointArrow": { "targetWaypoint": "#wp2" }, "Head/Renderer": { "shape": "sphere" } })"))
      << editor->Document().Text();
  // Each reset takes out one field. The text is then compared whole, so a key, comma or space left
  // behind by either override would fail the test.
  ASSERT_TRUE(editor->ResetField(renderer, "shape").Ok());
  ASSERT_TRUE(editor->ResetField(EntryOf(kMedkit, 1), "radius").Ok());
  EXPECT_EQ(editor->Document().Text(), original);
}

TEST_F(EditorOperations, AddingAndRemovingAComponentGivesTheFileBack) {
  // The new component is appended, after the canvas's one component at index 0, which is why its
  // pointer ends in 1.
  EditResult added = editor->AddComponent(kCanvas, "Renderer");
  ASSERT_TRUE(added.Ok()) << added.ToString();
  EXPECT_EQ(added.Pointer(), "/objects/8/components/1");
  ASSERT_NE(LiveAt(kCanvas)->GetComponent<Engine::Renderer>(), nullptr);
  // EntryOf counts the live object's components, not those in the file. Index 1 finds the new
  // Renderer because the rebuilt canvas holds its components in the order of the file.
  ASSERT_TRUE(editor->RemoveComponent(EntryOf(kCanvas, 1)).Ok());
  EXPECT_EQ(editor->Document().Text(), original);
}

TEST_F(EditorOperations, ThePaletteListsTheTemplatesAndPlacesOneAsAReference) {
  // A palette name is the path within the content folder without ".template.json", the same form
  // that AddFromTemplate takes and an entry's "template" holds.
  EXPECT_EQ(editor->Palette(), (std::vector<std::string>{"templates/arrow", "templates/medkit"}));
  // An empty parent places the object at the top level. The fixture's entries there run from 0 to
  // 9, so the new one is /objects/10, and as "medkit" is already taken its id becomes "medkit2".
  EditResult added = editor->AddFromTemplate("templates/medkit", "", {1, 0, 2});
  ASSERT_TRUE(added.Ok()) << added.ToString();
  EXPECT_EQ(added.Pointer(), "/objects/10");
  EXPECT_EQ(editor->Selected(), "/objects/10");
  EXPECT_TRUE(Has(*editor, R"({ "id": "medkit2", "template": "templates/medkit", "position": [1, 0, 2] })"));
  EXPECT_EQ(LiveAt("/objects/10")->Children().size(), 1u) << "the template's child came with it";
  // kCanvas still names the canvas, because the medkit was added at the end and moved no earlier
  // entry. With a parent given, the arrow goes into that object's own children, here as the first.
  EditResult child = editor->AddFromTemplate("templates/arrow", kCanvas, {0, 0, 0});
  ASSERT_TRUE(child.Ok()) << child.ToString();
  EXPECT_EQ(child.Pointer(), "/objects/8/children/0");
}

TEST_F(EditorOperations, ADuplicateGetsFreshIdsAndItsInnerReferencesFollow) {
  // The route's copy: its waypoints lead through the copy, its enemies stay the scene's.
  EditResult copied = editor->Duplicate("/objects/3");
  ASSERT_TRUE(copied.Ok()) << copied.ToString();
  // The copy stands directly after its original and pushes the later entries on by one. This is an
  // ASSERT because the lookups below dereference what they find at that pointer.
  ASSERT_EQ(copied.Pointer(), "/objects/4");
  const JsonSpan& copy = *editor->Document().Tree().Find("/objects/4");
  EXPECT_EQ(copy.Find("id")->Text(), "route2");
  const JsonSpan* first = editor->Document().Tree().Find("/objects/4/children/0");
  const JsonSpan* second = editor->Document().Tree().Find("/objects/4/children/1");
  // Fresh ids take the next free number: the route already uses wp0 to wp2, so the copies of the
  // first two waypoints become wp3 and wp4.
  EXPECT_EQ(first->Find("id")->Text(), "wp3");
  EXPECT_EQ(second->Find("id")->Text(), "wp4");
  // A reference to something inside the copied part is rewritten to its copy: wp1 was copied as
  // wp4, so the copy of wp0 leads there. The grunt lies outside the route, so its reference is
  // kept as it is.
  EXPECT_EQ(editor->Document().Tree().Find("/objects/4/children/0/components/0/nextWaypoint/0")->Text(), "#wp4");
  EXPECT_EQ(editor->Document().Tree().Find("/objects/4/children/0/components/0/enemies/0/enemy")->Text(), "#grunt");
  EXPECT_EQ(editor->LoadError(), "");
}

TEST_F(EditorOperations, DeletingAReferencedObjectClearsTheReferencesWhenAsked) {
  // The fixture's wp0 already spawns the grunt. This second link makes two waypoints name it, so
  // clearing has to reach every reference and not just the first one found.
  ASSERT_TRUE(editor->LinkToWaypoint(kGrunt, kWp1).Ok());
  ASSERT_TRUE(editor->Delete(kGrunt, References::Clear).Ok());
  EXPECT_TRUE(Has(*editor, R"("enemies": [])")) << "wp0's spawn of the grunt went";
  EXPECT_FALSE(Has(*editor, "#grunt"));
  EXPECT_EQ(world.FindByPath("Grunt"), nullptr);
  EXPECT_EQ(editor->Selected(), "");
}

TEST_F(EditorOperations, LinkingAPickupAndAnArrowWritesTheirOwnFields) {
  // The side that is written depends on the kind of object: a pickup is listed in the waypoint,
  // while an arrow keeps the waypoint in its own targetWaypoint field.
  ASSERT_TRUE(editor->LinkToWaypoint(kMedkit, kWp0).Ok());
  // On its own line, indented as the key above it.
  EXPECT_TRUE(Has(*editor, "\"enemies\": [ { \"enemy\": \"#grunt\", \"spawnDelay\": 0.5 } ],\n              \"pickups\": [\"#medkit\"]"))
      << editor->Document().Text();
  // The arrow's target is a single value, so the link replaces the #wp2 of the file instead of
  // adding to it. As the arrow is a placed template, the value is written among its overrides.
  ASSERT_TRUE(editor->LinkToWaypoint(kArrow, kWp1).Ok());
  EXPECT_TRUE(Has(*editor, R"("overrides": { "WSKWaypointArrow": { "targetWaypoint": "#wp1" } })"));
}

TEST_F(EditorOperations, PickingAnObjectWithoutAnIdForAReferenceGivesItOne) {
  // A lamp is no WSKHittable: the load refuses it, and the lamp gets no id either.
  EXPECT_EQ(editor->SetReference(EntryOf(kWp1), "hidingObject", "/objects/9").Fault(), EditFault::BreaksLoad);
  EXPECT_EQ(editor->Document().Text(), original);
  // The same lamp is accepted for this field, and only now gets an id, made from its name: "Street
  // Lamp" becomes streetLamp. The id is written as the entry's first key.
  EditResult set = editor->SetReference(EntryOf(kWp1), "messageScreen", "/objects/9");
  ASSERT_TRUE(set.Ok()) << set.ToString();
  EXPECT_TRUE(Has(*editor, R"({ "id": "streetLamp", "name": "Street Lamp", "position": [0, 3, 0] })"))
      << editor->Document().Text();
  EXPECT_EQ(editor->Document().Tree().Find("/objects/3/children/1/components/0/messageScreen")->Text(), "#streetLamp");
  // A field may be a path into a list: weapons/0 is the first element of weapons.
  ASSERT_TRUE(editor->SetReference(EntryOf("/objects/1"), "weapons/0", "/objects/2").Ok());
  EXPECT_TRUE(Has(*editor, R"("weapons": ["#pistol"])"));
}

TEST_F(EditorOperations, AWaypointAfterTheLastStepsAheadAndBecomesTheEnd) {
  EditResult added = editor->AddWaypointAfter("/objects/3/children/2");
  ASSERT_TRUE(added.Ok()) << added.ToString();
  EXPECT_EQ(added.Pointer(), "/objects/3/children/3");
  EXPECT_TRUE(Has(*editor, R"({ "id": "wp3", "position": [5, 0, 25], "components": [ { "type": "WSKWaypoint", "nextWaypoint": [] } ] })"))
      << editor->Document().Text();
  // Two entries change in one edit: the new waypoint has an empty nextWaypoint, and the former
  // last one now leads to it.
  EXPECT_TRUE(Has(*editor, R"("components": [ { "type": "WSKWaypoint", "nextWaypoint": ["#wp3"] } ])"));
}

TEST_F(EditorOperations, TheSelectionFollowsItsPointerThroughUndo) {
  // The new waypoint takes index 2 and moves wp2 to index 3. Undo moves wp2 back, so the
  // selection, which is kept as a pointer and not as an object, then means wp2.
  ASSERT_TRUE(editor->AddWaypointAfter(kWp1).Ok());
  EXPECT_EQ(editor->Selected(), "/objects/3/children/2");
  ASSERT_TRUE(editor->Undo().Ok());
  EXPECT_EQ(editor->Selected(), "/objects/3/children/2") << "wp2 is there now";
  EXPECT_EQ(editor->SelectedObject()->Name(), "wp2");
  // After the undo the route has children 0 to 2 again, so this pointer names no entry, and
  // selecting it leaves nothing selected.
  editor->Select("/objects/3/children/3");
  EXPECT_EQ(editor->Selected(), "");
}

struct Refusal {
  std::string name;
  // Run in the test's body and not when the cases are listed: a component's entry can be looked up
  // only once SetUp has opened the level.
  std::function<EditResult(const EditorFixture&, LevelEditor&)> edit;
  EditFault fault;
  // Compared whole, unlike the message. It is empty where the fault belongs to no single entry, as
  // with a missing template or an undo with no history.
  std::string pointer;
  std::string message;  ///< a part of it
};

class EditorRefusal : public EditorFixture, public ::testing::WithParamInterface<Refusal> {
 public:
  // EntryOf is protected in the fixture, so the cases' lambdas, which are not members, reach it
  // through this public method. Their cast from EditorFixture holds because the test passes
  // itself, an EditorRefusal.
  ComponentEntry Entry(std::string_view object, std::size_t index = 0) const { return EntryOf(object, index); }
};

// A refused edit must leave no step to undo, and the scene must still load, even when the fault
// came to light only on loading the changed text.
TEST_P(EditorRefusal, NamesTheFaultAndLeavesTheFileAndTheHistoryAsTheyWere) {
  EditResult result = GetParam().edit(*this, *editor);
  EXPECT_EQ(result.Fault(), GetParam().fault) << result.ToString();
  EXPECT_EQ(result.Pointer(), GetParam().pointer) << result.ToString();
  EXPECT_NE(result.Message().find(GetParam().message), std::string::npos) << result.ToString();
  EXPECT_EQ(editor->Document().Text(), original);
  EXPECT_FALSE(editor->History().CanUndo());
  EXPECT_EQ(editor->LoadError(), "");
}

using Fixture = const EditorFixture&;

// Values are checked against the field first: 0.5 is above shotSpread's limit of 0.3, and 2.5 is
// no whole number of bullets. The pointer is not always the entry that was edited: deleting the
// grunt names the waypoint's field that refers to it, and linking to the pistol names the pistol,
// as it is no waypoint.
INSTANTIATE_TEST_SUITE_P(
    Refused, EditorRefusal,
    ::testing::Values(
        Refusal{"OutOfRange",
                [](Fixture f, LevelEditor& e) { return e.SetField(static_cast<const EditorRefusal&>(f).Entry(kPistol), "shotSpread", FieldValue::Number(0.5)); },
                EditFault::OutOfRange, "/objects/2/components/0/shotSpread", "0 to 0.3"},
        Refusal{"NotAWholeNumber",
                [](Fixture f, LevelEditor& e) { return e.SetField(static_cast<const EditorRefusal&>(f).Entry(kPistol), "ammo", FieldValue::Number(2.5)); },
                EditFault::WrongValue, "/objects/2/components/0/ammo", "a whole number"},
        Refusal{"UnknownField",
                [](Fixture f, LevelEditor& e) { return e.SetField(static_cast<const EditorRefusal&>(f).Entry(kPistol), "fireRat", FieldValue::Number(1)); },
                EditFault::UnknownField, "/objects/2/components/0/fireRat", "did you mean \"fireRate\""},
        Refusal{"NotAChoice",
                [](Fixture f, LevelEditor& e) { return e.SetField(static_cast<const EditorRefusal&>(f).Entry(kGrunt, 1), "shape", FieldValue::Text("cone")); },
                EditFault::WrongValue, "/objects/4/components/1/shape", "box, sphere, capsule"},
        Refusal{"NumbersForASwitch",
                [](Fixture f, LevelEditor& e) {
                  return e.SetField(static_cast<const EditorRefusal&>(f).Entry(kCanvas), "enabled", FieldValue::Numbers({1, 2, 3, 4}));
                },
                EditFault::WrongValue, "/objects/8/components/0/enabled", "true or false"},
        Refusal{"ABrokenLoad",
                [](Fixture f, LevelEditor& e) {
                  // The text is well formed for a reference, so only the load can tell that no
                  // object has this id. The fault is therefore BreaksLoad, with no pointer.
                  return e.SetField(static_cast<const EditorRefusal&>(f).Entry("/objects/0"), "currentWaypoint", FieldValue::Text("#nowhere"));
                },
                EditFault::BreaksLoad, "", "\"#nowhere\" names no object"},
        Refusal{"ComponentsBesideATemplate", [](Fixture, LevelEditor& e) { return e.AddComponent(kMedkit, "Renderer"); },
                EditFault::NotAllowed, "/objects/6", "overrides"},
        Refusal{"UnknownType", [](Fixture, LevelEditor& e) { return e.AddComponent(kGrunt, "Rendrer"); },
                EditFault::UnknownType, "/objects/4", "did you mean \"Renderer\""},
        Refusal{"ATemplatesOwnComponent",
                [](Fixture f, LevelEditor& e) { return e.RemoveComponent(static_cast<const EditorRefusal&>(f).Entry(kMedkit)); },
                EditFault::NotAllowed, "/objects/6/overrides/WSKPickup", "enabled"},
        Refusal{"DeleteWhatIsNamed", [](Fixture, LevelEditor& e) { return e.Delete(kGrunt); }, EditFault::Referenced,
                "/objects/3/children/0/components/0/enemies/0/enemy", "/objects/3/children/0/components/0/enemies/0/enemy"},
        Refusal{"LinkTwice", [](Fixture, LevelEditor& e) { return e.LinkToWaypoint(kGrunt, kWp0); }, EditFault::AlreadyLinked,
                "/objects/4", "#grunt"},
        Refusal{"LinkWhatCannotBe", [](Fixture, LevelEditor& e) { return e.LinkToWaypoint(kCanvas, kWp0); }, EditFault::NoLink,
                "/objects/8", "enemy"},
        Refusal{"LinkToNoWaypoint", [](Fixture, LevelEditor& e) { return e.LinkToWaypoint(kGrunt, kPistol); },
                EditFault::WrongKind, "/objects/2", "WSKWaypoint"},
        Refusal{"AWaypointAfterAnEnemy", [](Fixture, LevelEditor& e) { return e.AddWaypointAfter(kGrunt); },
                EditFault::WrongKind, "/objects/4", "WSKWaypoint"},
        Refusal{"MoveNothing", [](Fixture, LevelEditor& e) { return e.Move("/objects/40", {0, 0, 0}); },
                EditFault::NoSuchValue, "/objects/40", "no object entry"},
        Refusal{"MoveAComponent", [](Fixture, LevelEditor& e) { return e.Move("/objects/4/components/0", {0, 0, 0}); },
                EditFault::NoSuchValue, "/objects/4/components/0", "no object entry"},
        Refusal{"MoveToInfinity", [](Fixture, LevelEditor& e) { return e.Move(kGrunt, {0, INFINITY, 0}); },
                EditFault::WrongValue, "/objects/4/position", "finite"},
        Refusal{"AMissingTemplate", [](Fixture, LevelEditor& e) { return e.AddFromTemplate("templates/nothing", "", {0, 0, 0}); },
                EditFault::NoFile, "", "templates/nothing"},
        Refusal{"AnEscapingTemplate", [](Fixture, LevelEditor& e) { return e.AddFromTemplate("../Session", "", {0, 0, 0}); },
                EditFault::NoFile, "", ""},
        Refusal{"ResetWhatIsDefault",
                [](Fixture f, LevelEditor& e) { return e.ResetField(static_cast<const EditorRefusal&>(f).Entry(kPistol), "damage"); },
                EditFault::NoSuchValue, "/objects/2/components/0/damage", "default"},
        Refusal{"UndoNothing", [](Fixture, LevelEditor& e) { return e.Undo(); }, EditFault::NothingToUndo, "", "undo"},
        Refusal{"RedoNothing", [](Fixture, LevelEditor& e) { return e.Redo(); }, EditFault::NothingToRedo, "", "again"}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
