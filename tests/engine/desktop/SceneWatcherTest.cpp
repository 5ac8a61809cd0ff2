// The live reload's watcher: the files a level uses are watched, whatever else their folder
// holds; a file saved, replaced or removed is reported once, and a file that does not exist yet
// (even its folder) is seen when it is made. No display needed.
#include "engine/desktop/SceneWatcher.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

namespace fs = std::filesystem;

/// True once the watcher reports a change, looking for up to two seconds (polling looks every 200 ms).
bool ReportsChange(SceneWatcher& watcher) {
  for (int look = 0; look < 100; ++look) {
    if (watcher.Changed()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(SceneWatcher, ReportsEachChangeOfAWatchedFileOnceAndNothingOfTheOthers) {
  Testing::TestFolder content("watch");
  content.Write("Level.scene.json", "{}");
  content.Write("notes.txt", "unwatched");
  SceneWatcher watcher;
  watcher.Watch(content / "Level.scene.json");
  EXPECT_FALSE(watcher.Changed());

  content.Write("notes.txt", "written, but no file of the level");
  content.Write("other.scene.json", "{}");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(watcher.Changed());

  content.Write("Level.scene.json", "{ \"objects\": [] }");
  EXPECT_TRUE(ReportsChange(watcher)) << "saved";
  EXPECT_FALSE(watcher.Changed()) << "reported once";

  content.Write("Level.scene.json.new", "{}");
  fs::rename(content / "Level.scene.json.new", content / "Level.scene.json");  // as editors save
  EXPECT_TRUE(ReportsChange(watcher)) << "replaced";
  fs::remove(content / "Level.scene.json");
  EXPECT_TRUE(ReportsChange(watcher)) << "removed";
}

TEST(SceneWatcher, AFileInAFolderThatDoesNotExistYetIsSeenWhenItIsMade) {
  Testing::TestFolder content("watch-missing");
  SceneWatcher watcher;
  watcher.Watch(content / "models" / "crate.gltf");
  EXPECT_FALSE(watcher.Changed());
  content.Write("models/crate.gltf", "{}");
  EXPECT_TRUE(ReportsChange(watcher));
}

}  // namespace
}  // namespace Waystrike::Engine
