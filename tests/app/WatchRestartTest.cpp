// `play --watch`: a level saved while it is played is loaded again and restarts at the
// waypoint being played, not at its first one.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "app/StartAt.hpp"
#include "core/WSKGameController.hpp"
#include "core/WSKWaypoint.hpp"
#include "engine/io/SceneFile.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

TEST(WatchRestart, AReloadRestartsAtTheWaypointBeingPlayed) {
  WAYSTRIKE_NEEDS_DISPLAY();
  TestFolder content("watch");
  fs::copy(fs::path(WAYSTRIKE_SOURCE_DIR) / "content/kit", content / "kit");
  const fs::path level = content / "Outpost.scene.json";
  fs::copy(fs::path(WAYSTRIKE_TEST_DATA) / "kitlevel/Outpost.scene.json", level);
  World world;
  world.SetSceneSource(MakeSceneSource(ContentFolder(content.Path())));
  ASSERT_TRUE(world.LoadSceneNow("Outpost"));
  std::string error;
  ASSERT_TRUE(App::StartAt(world, "Cover", error)) << error;

  App::PlayedWaypoint played;
  DesktopOptions options = ShotOptions(content / "shot.png", 40);
  options.content = content.Path().string();
  options.watch = true;
  options.onFrame = [&](const FrameReport& report) {
    played.Follow(world);
    // Saved again (a change the watcher sees), as an editor does.
    if (report.frame == 3) content.Write("Outpost.scene.json", content.Read("Outpost.scene.json") + "\n");
    if (report.frame == 3) fs::last_write_time(level, fs::last_write_time(level) + std::chrono::seconds(2));
    SDL_Delay(10);
  };
  bool reloaded = false;
  options.onReload = [&] {
    reloaded = true;
    played.RestartAt(world);
  };
  EXPECT_EQ(RunDesktop(world, options), 0);
  EXPECT_TRUE(reloaded);
  const auto* controller = world.FindFirst<WSKGameController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(controller->currentWaypoint);
  EXPECT_EQ(controller->currentWaypoint->GetObject().Name(), "Cover");
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
