// A scripted editing session at the model's level, as the window drives it: its saved file
// against the fixture; undo and redo over a whole session.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/editor/EditorFixture.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Editor;
namespace fs = std::filesystem;

using EditorSession = EditorFixture;

// Runs editing commands one after another through the editor and compares the document's whole
// text, or the saved file, after them. Each command acts on the text as the one before left it, so
// pointers with indexes hold only for that moment. The history takes one entry for a command, even
// when it groups several operations, and undo and redo step through those entries. Comparing whole
// texts also catches a change outside the place that was edited.
TEST_F(EditorSession, SelectMoveEditAddAWaypointUndoAndSaveGivesTheFixture) {
  editor->Select("/objects/3/children/1");
  ASSERT_EQ(editor->SelectedObject()->Name(), "wp1");
  ASSERT_TRUE(editor->Move(editor->Selected(), {0, 0, 12.5f}).Ok());
  EXPECT_EQ(editor->SelectedObject()->LocalPosition().z, 12.5f) << "the world is rebuilt, the selection kept";
  ASSERT_TRUE(editor->SetField(EntryOf("/objects/4"), "health", FieldValue::Number(5)).Ok());
  EditResult added = editor->AddWaypointAfter(editor->Selected());
  ASSERT_TRUE(added.Ok()) << added.ToString();
  EXPECT_EQ(added.Pointer(), "/objects/3/children/2");
  EXPECT_EQ(editor->Selected(), added.Pointer());
  ASSERT_TRUE(editor->LinkToWaypoint("/objects/5", editor->Selected()).Ok());
  EXPECT_EQ(editor->History().UndoName(), "Link to waypoint");
  ASSERT_TRUE(editor->Undo().Ok());
  EXPECT_TRUE(editor->Document().Modified());
  ASSERT_EQ(editor->Save(), "");
  EXPECT_FALSE(editor->Document().Modified());
  EXPECT_EQ(folder.Read("Session.scene.json"), ReadFile(kEditorFixtures / "expected/Session.scene.json"));
}

TEST_F(EditorSession, UndoingEveryCommandGivesBackEachTextOnTheWayAndRedoingGoesForwardAgain) {
  std::vector<std::string> texts{original};
  // After n commands texts[n] is the document's text, with the original at 0. The ASSERT leaves
  // only this lambda, not the test: a refused step adds no text and the test goes on to the next
  // step.
  auto step = [&](EditResult result) {
    ASSERT_TRUE(result.Ok()) << result.ToString();
    texts.push_back(editor->Document().Text());
  };
  step(editor->Move("/objects/4", {2, 0, 7}));
  step(editor->Rotate("/objects/3/children/0", {0, 45, 0}));
  step(editor->SetField(EntryOf("/objects/4", 1), "shape", FieldValue::Text("box")));
  step(editor->SetField(EntryOf("/objects/7", 1), "size", FieldValue::Numbers({2, 0.25, 2})));
  step(editor->AddWaypointAfter("/objects/3/children/2"));
  step(editor->Duplicate("/objects/5"));
  step(editor->Delete("/objects/4", References::Clear));
  // The delete before this took an element out of the list, so the objects after index 4 have
  // moved down by one.
  step(editor->AddComponent("/objects/8", "Renderer"));
  // With eight steps i runs from 8 to 1, and undoing step i must give texts[i - 1]. The index is
  // unsigned, so the loop has to stop before 0.
  for (std::size_t i = texts.size() - 1; i > 0; --i) {
    ASSERT_TRUE(editor->Undo().Ok());
    EXPECT_EQ(editor->Document().Text(), texts[i - 1]) << "after undoing to step " << i - 1;
  }
  EXPECT_FALSE(editor->Document().Modified());
  EXPECT_EQ(editor->Undo().Fault(), EditFault::NothingToUndo);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    ASSERT_TRUE(editor->Redo().Ok());
    EXPECT_EQ(editor->Document().Text(), texts[i]) << "after redoing step " << i;
  }
  EXPECT_EQ(editor->Redo().Fault(), EditFault::NothingToRedo);
  EXPECT_EQ(editor->LoadError(), "") << "every step loads";
}

TEST_F(EditorSession, ANewCommandAfterAnUndoDropsWhatCouldBeRedone) {
  ASSERT_TRUE(editor->Move("/objects/4", {2, 0, 7}).Ok());
  ASSERT_TRUE(editor->Undo().Ok());
  EXPECT_EQ(editor->History().RedoName(), "Move");
  ASSERT_TRUE(editor->Move("/objects/5", {0, 0, 1}).Ok());
  EXPECT_FALSE(editor->History().CanRedo());
  // The undone move is gone from the list, and only the new command is left.
  EXPECT_EQ(editor->History().Commands().size(), 1u);
}

TEST_F(EditorSession, SeveralOperationsRunAsOneCommandUndoneInOneStep) {
  EditResult grouped = editor->Run("Add waypoint with the brute", [](EditContext& context) {
    EditResult added = Edits::AddWaypointAfter(context, "/objects/3/children/1");
    if (!added.Ok()) return added;
    // The second operation uses the pointer the first one returned, so the context must already
    // hold the added waypoint.
    EditResult linked = Edits::LinkToWaypoint(context, "/objects/5", added.Pointer());
    // On success the waypoint's result is returned, otherwise the fault of the link.
    return linked.Ok() ? added : linked;
  });
  ASSERT_TRUE(grouped.Ok()) << grouped.ToString();
  // The new waypoint leads on to wp2 and lists the brute, so both operations reached the text.
  EXPECT_NE(editor->Document().Text().find(R"("nextWaypoint": ["#wp2"], "enemies": [{ "enemy": "#brute" }])"),
            std::string::npos)
      << editor->Document().Text();
  EXPECT_EQ(editor->History().Commands().size(), 1u);
  ASSERT_TRUE(editor->Undo().Ok());
  EXPECT_EQ(editor->Document().Text(), original);
}

TEST_F(EditorSession, ARefusedStepOfAGroupLeavesNothingOfTheEarlierSteps) {
  EditResult grouped = editor->Run("Half a change", [](EditContext& context) {
    EditResult moved = Edits::Move(context, "/objects/4", {9, 9, 9});
    if (!moved.Ok()) return moved;
    return Edits::LinkToWaypoint(context, "/objects/8", "/objects/3/children/0");
  });
  // The move alone would have succeeded. The fault is the link's, and the text and the history
  // stay as if the group had never run.
  EXPECT_EQ(grouped.Fault(), EditFault::NoLink);
  EXPECT_EQ(editor->Document().Text(), original);
  EXPECT_FALSE(editor->History().CanUndo());
}

}  // namespace
}  // namespace Waystrike::Testing
