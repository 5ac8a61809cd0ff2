// The editor in a window on the demo's Level1: played from the selected waypoint, it comes back
// (F4) to the level as its file has it with the selection kept; and `play`'s F4 hands the game to
// the editor and back, where the game was.
#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "editor/view/EditorView.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Editor {
namespace {

using namespace Engine;

const std::filesystem::path kLevel = std::filesystem::path(WAYSTRIKE_CONTENT) / "Level1.scene.json";
constexpr std::string_view kCover = "/objects/9/children/3";  // Route/Cover in the file

std::string PlayedWaypoint(const World& world) {
  const WSKGameController* controller = world.FindFirst<WSKGameController>();
  const WSKWaypoint* waypoint = controller != nullptr ? controller->currentWaypoint.Get() : nullptr;
  return waypoint != nullptr ? waypoint->GetObject().Name() : "";
}

/// The waypoint the file's controller starts at, in a world the editor built (no hooks ran).
std::string FileStart(const World& world) {
  const std::vector<WSKGameController*> controllers = world.FindAllInHierarchy<WSKGameController>();
  if (controllers.size() != 1) return "";
  const WSKWaypoint* waypoint = controllers.front()->currentWaypoint.Get();
  return waypoint != nullptr ? waypoint->GetObject().Name() : "";
}

class EditorViewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    world.SetSceneSource(MakeSceneSource(Testing::DemoContentFolder()));
  }
  void Run(EditorView& editor, int frames, std::function<void(int)> each) {
    DesktopOptions options = ShotOptions(folder / "last.png", frames);
    options.width = 640;
    options.height = 400;
    options.tool = &editor;
    options.onFrame = [each](const FrameReport& report) { each(report.frame); };
    ASSERT_EQ(RunDesktop(world, options), 0);
  }
  Testing::TestFolder folder{"editor-view"};
};

TEST_F(EditorViewTest, PlaysFromTheSelectedWaypointAndComesBackToTheFileWithTheSelection) {
  EditorView editor(Testing::DemoContentFolder(), kLevel, true);
  std::string error;
  ASSERT_TRUE(editor.Load(world, error)) << error;
  Input& keys = editor.InputWorld().GetInput();
  bool editingAtFirst = false, playing = false;
  std::string played;
  Run(editor, 26, [&](int frame) {
    if (frame == 1) {
      editingAtFirst = editor.Active();
      ASSERT_TRUE(editor.Model()->Move(kCover, {0, 1.6f, 30}).Ok());
      editor.Model()->Select(kCover);
      keys.PressButton("Edit Play");
    }
    if (frame == 2) keys.ReleaseButton("Edit Play");
    if (frame == 12) {
      playing = !editor.Active();
      played = PlayedWaypoint(world);
      Push(Key(SDLK_F4, true));
    }
    if (frame == 13) Push(Key(SDLK_F4, false));
  });
  EXPECT_TRUE(editingAtFirst);
  EXPECT_TRUE(playing);
  EXPECT_EQ(played, "Cover");
  EXPECT_TRUE(editor.Active());
  EXPECT_EQ(editor.Model()->Selected(), kCover);
  // The game's changes are gone: the level is its file again, not yet started, with the move
  // made before playing still there to undo.
  EXPECT_EQ(FileStart(world), "Gate");
  EXPECT_EQ(world.FindFirst<WSKGameController>(), nullptr);
  ASSERT_NE(editor.Model()->SelectedObject(), nullptr);
  EXPECT_FLOAT_EQ(editor.Model()->SelectedObject()->LocalPosition().z, 30);
  EXPECT_EQ(editor.Model()->History().UndoName(), "Move");
}

TEST_F(EditorViewTest, F4InPlayHandsTheLevelToTheEditorAndBackToWhereTheGameWas) {
  ASSERT_TRUE(world.LoadSceneNow("Level1"));
  EditorView editor(Testing::DemoContentFolder(), kLevel, false);
  bool playingAtFirst = false, editing = false;
  std::string startedAt;
  Run(editor, 24, [&](int frame) {
    if (frame == 4) {
      playingAtFirst = !editor.Active() && PlayedWaypoint(world) == "Gate";
      Push(Key(SDLK_F4, true));
      Push(Key(SDLK_F4, false));
    }
    if (frame == 10) {
      editing = editor.Active() && editor.Model() != nullptr && FileStart(world) == "Gate";
      Push(Key(SDLK_F4, true));
      Push(Key(SDLK_F4, false));
    }
    if (frame == 20) startedAt = PlayedWaypoint(world);
  });
  EXPECT_TRUE(playingAtFirst);
  EXPECT_TRUE(editing);
  EXPECT_FALSE(editor.Active());
  EXPECT_EQ(startedAt, "Gate");
}

}  // namespace
}  // namespace Waystrike::Editor
