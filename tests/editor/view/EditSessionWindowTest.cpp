// `waystrike edit` driven by input scripts: a whole editing session (select, move with the gizmo,
// edit a field in the inspector, add a waypoint, undo one step, save) writes exactly the expected
// file; a session that changes nothing saves the bytes it read; bad arguments are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/app/CommandTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(WAYSTRIKE_TEST_DATA) / "editor-view";

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// `text` with the last `from` made `to` (the fixtures end with the route's last waypoint).
std::string ReplaceLast(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.rfind(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

constexpr const char* kLastWaypoint = R"("nextWaypoint": [] } ] } ] })";

class EditSessionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (xvfb-run)";
  }
  /// Edits SCENE of `content` (and `more` content options) under the script, in a 1280 × 720
  /// window at 1/60 s a frame.
  static CommandResult Edit(const std::string& scene, const fs::path& content, const fs::path& script, int frames,
                            const std::string& more = "") {
    return RunWaystrike("edit " + scene + " --content " + content.string() + more + " --window 1280x720 --frames " +
                        std::to_string(frames) + " --input " + script.string());
  }
};

TEST_F(EditSessionWindowTest, TheScriptedSessionSavesExactlyTheExpectedFile) {
  TestFolder folder("edit-session");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  const CommandResult result = Edit("Session", folder.Path(), kData / "session.input.json", 36);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Saved Session.scene.json"), std::string::npos) << result.output;
  // The crate moved along x to a grid step (3.5) and its collider's radius went up a step; a waypoint
  // follows End; the new waypoint's speed change was undone; the rest is the file's own bytes.
  EXPECT_EQ(Bytes(folder / "Session.scene.json"), Bytes(kData / "Session.saved.json"));
}

TEST_F(EditSessionWindowTest, TheStepUndoneWasTheSpeedOfTheNewWaypointAndRedoMakesItAgain) {
  TestFolder folder("edit-redo");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // The session, then Ctrl+Y and Ctrl+S again.
  std::string script = Bytes(kData / "session.input.json");
  script.insert(script.rfind(']'), R"(, { "frame": 35, "down": "Edit Control" }, { "frame": 36, "down": "Edit Redo" },
    { "frame": 37, "up": "Edit Redo" }, { "frame": 38, "down": "Edit Save" }, { "frame": 39, "up": "Edit Save" },
    { "frame": 40, "up": "Edit Control" })");
  folder.Write("redo.input.json", script);
  const CommandResult result = Edit("Session", folder.Path(), folder / "redo.input.json", 42);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Bytes(folder / "Session.scene.json"), ReplaceLast(Bytes(kData / "Session.saved.json"), kLastWaypoint,
                                                               R"("nextWaypoint": [], "moveSpeed": 11 } ] } ] })"));
}

TEST_F(EditSessionWindowTest, AReferencePickedInTheInspectorNamesTheObjectClickedInTheView) {
  TestFolder folder("edit-pick");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // End selected, its messageScreen's "pick", then a click on the crate, then Ctrl+S.
  const CommandResult result = Edit("Session", folder.Path(), kData / "pick.input.json", 19);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Bytes(folder / "Session.scene.json"), ReplaceLast(Bytes(kData / "Session.scene.json"), kLastWaypoint,
                                                               R"("nextWaypoint": [], "messageScreen": "#crate" } ] } ] })"));
}

TEST_F(EditSessionWindowTest, AListTakesAnEntryPickedInTheTree) {
  TestFolder folder("edit-list");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // End selected, its nextWaypoint opened, "add by picking", Start clicked in the tree, Ctrl+S.
  const CommandResult result = Edit("Session", folder.Path(), kData / "list.input.json", 23);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Bytes(folder / "Session.scene.json"),
            ReplaceLast(Bytes(kData / "Session.scene.json"), kLastWaypoint, R"("nextWaypoint": ["#wp0"] } ] } ] })"));
}

TEST_F(EditSessionWindowTest, AnEnemyIsLinkedToTheWaypointClickedAfterL) {
  TestFolder folder("edit-link");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // The grunt clicked, L, the End waypoint's ball clicked, Ctrl+S.
  const CommandResult result = Edit("Session", folder.Path(), kData / "link.input.json", 16);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Bytes(folder / "Session.scene.json"),
            ReplaceLast(Bytes(kData / "Session.scene.json"), kLastWaypoint,
                        R"("nextWaypoint": [], "enemies": [{ "enemy": "#grunt" }] } ] } ] })"));
}

TEST_F(EditSessionWindowTest, AComponentsRemoveButtonOnItsHeaderRemovesIt) {
  TestFolder folder("edit-remove");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // The crate clicked, its Collider header's "remove" (not the header, which would fold), Ctrl+S.
  const CommandResult result = Edit("Session", folder.Path(), kData / "remove.input.json", 15);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(Bytes(folder / "Session.scene.json"),
            ReplaceLast(Bytes(kData / "Session.scene.json"), R"( } ] },
                     { "type": "Collider", "shape": "sphere" } ] },)",
                        " } ] } ] },"));
}

TEST_F(EditSessionWindowTest, TheAddComponentListAddsTheTypeChosen) {
  TestFolder folder("edit-add");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  // The crate clicked, "add component" opened, its first type (by name) chosen, Ctrl+S.
  const CommandResult result = Edit("Session", folder.Path(), kData / "add.input.json", 19);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string saved = Bytes(folder / "Session.scene.json");
  EXPECT_TRUE(std::regex_search(saved, std::regex(R"(\{ "type": "Collider", "shape": "sphere" \},
                     \{ "type": "[A-Za-z]+" \} \] \},)")))
      << saved;
  const CommandResult check = RunWaystrike("check Session --content " + folder.Path().string());
  EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(EditSessionWindowTest, ACheckClickedInThePanelSelectsItsObject) {
  TestFolder folder("edit-check");
  fs::copy_file(kData / "Broken.scene.json", folder / "Broken.scene.json");
  // The crate's collider has a radius of -1: a click on that error, Delete, Ctrl+S.
  const CommandResult result = Edit("Broken", folder.Path(), kData / "check.input.json", 12);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::string expected = Bytes(kData / "Broken.scene.json");
  const std::size_t crate = expected.find(R"(    { "id": "crate")");
  const std::size_t route = expected.find(R"(    { "id": "route")");
  ASSERT_LT(crate, route);
  expected.erase(crate, route - crate);
  EXPECT_EQ(Bytes(folder / "Broken.scene.json"), expected);
}

TEST_F(EditSessionWindowTest, SavingAnUntouchedDemoLevelWritesTheBytesItRead) {
  TestFolder folder("edit-untouched");
  for (const fs::path root : DemoContent()) fs::copy(root, folder.Path(), fs::copy_options::recursive);
  folder.Write("save.input.json", R"({ "events": [
    { "frame": 2, "down": "Edit Control" }, { "frame": 3, "down": "Edit Save" },
    { "frame": 4, "up": "Edit Save" }, { "frame": 4, "up": "Edit Control" } ] })");
  const std::string before = Bytes(folder / "Level1.scene.json");
  // The demo's generated sounds and pictures are a layer of their own, after the copy.
  const CommandResult result =
      Edit("Level1", folder.Path(), folder / "save.input.json", 6, " --content " WAYSTRIKE_GENERATED_CONTENT);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Saved Level1.scene.json"), std::string::npos) << result.output;
  EXPECT_EQ(Bytes(folder / "Level1.scene.json"), before);
}

TEST_F(EditSessionWindowTest, AnUnknownSceneOrABadScriptIsRefusedBeforeTheWindowOpens) {
  TestFolder folder("edit-refused");
  fs::copy_file(kData / "Session.scene.json", folder / "Session.scene.json");
  const CommandResult unknown = RunWaystrike("edit Sesion --content " + folder.Path().string());
  EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
  EXPECT_NE(unknown.output.find("did you mean \"Session\"?"), std::string::npos) << unknown.output;
  folder.Write("bad.input.json", R"({ "events": [ { "frame": 0, "down": "Edit Save" } ] })");
  const CommandResult script = Edit("Session", folder.Path(), folder / "bad.input.json", 2);
  EXPECT_EQ(script.exitCode, 2) << script.output;
  EXPECT_NE(script.output.find("--input: "), std::string::npos) << script.output;
  EXPECT_NE(script.output.find("/events/0/frame"), std::string::npos) << script.output;
}

}  // namespace
}  // namespace Waystrike::Testing
