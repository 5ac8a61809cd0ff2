// Live reload: a scene file saved while the window runs is loaded again (a moved cube shows at
// its new place); a file saved with an error keeps the running level and shows the error.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/settings/Settings.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

/// A camera looking along +Z at a red cube 5 ahead, `x` to the side.
std::string CubeScene(const std::string& x) {
  return R"({ "scene": "Cube", "objects": [
    { "id": "eye", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "id": "cube", "position": [)" +
         x + R"(, 0, 5], "components": [ { "type": "Renderer", "colors": [ { "property": "_Color", "color": [1, 0, 0, 1] } ] } ] } ] })";
}

class LiveReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    content.Write("Cube.scene.json", CubeScene("0"));
    world.SetSceneSource(MakeSceneSource(ContentFolder(content.Path())));
    ASSERT_TRUE(world.LoadSceneNow("Cube"));
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Saves `scene` after frame 3 and runs long enough for the watcher to look again.
  Picture PlayAndSave(const std::string& scene) {
    DesktopOptions options = ShotOptions(content / "shot.png", 40);
    options.content = {content.Path().string()};
    options.watch = true;
    options.onFrame = [this, scene](const FrameReport& report) {
      if (report.frame == 3) content.Write("Cube.scene.json", scene);
      SDL_Delay(10);
    };
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(content / "shot.png");
  }
  static bool Red(Pixel p) { return p.r > 100 && p.g < 40 && p.b < 40; }

  Testing::TestFolder content{"reload"};
  World world;
};

TEST_F(LiveReloadTest, ASavedSceneIsLoadedAgainWithItsObjectMoved) {
  const Picture moved = PlayAndSave(CubeScene("1.5"));
  ASSERT_TRUE(moved.Valid());
  EXPECT_FALSE(Red(moved.At(kShotWidth / 2, kShotHeight / 2))) << "the cube left the middle";
  EXPECT_TRUE(Red(moved.At(kShotWidth / 2 + 70, kShotHeight / 2))) << "and stands to the right";
  EXPECT_DOUBLE_EQ(world.FindByPath("cube")->Position().x, 1.5);
}

TEST_F(LiveReloadTest, ASceneSavedWithAnErrorKeepsTheLevelAndShowsTheError) {
  LogCapture log;
  const Picture kept = PlayAndSave(CubeScene("\"left\""));
  ASSERT_TRUE(kept.Valid());
  EXPECT_TRUE(Red(kept.At(kShotWidth / 2, kShotHeight / 2))) << "the cube stays in the middle";
  const Pixel banner = kept.At(5, kShotHeight - 5);
  EXPECT_GT(banner.r, 2 * banner.b) << "the error banner at the top";
  EXPECT_TRUE(log.Contains(LogLevel::Error, (content / "Cube.scene.json").string() +
                                                  ":3:34 at /objects/1/position/0 (object \"cube\"): expected a number"));
  EXPECT_DOUBLE_EQ(world.FindByPath("cube")->Position().x, 0);
}

TEST_F(LiveReloadTest, FilesOutsideTheContentFolderSuchAsTheSettingsNeverReload) {
  Testing::TestFolder config("reload-config");
  world.SetSettings(std::make_unique<Settings>(config / "settings.json"));
  LogCapture log;
  DesktopOptions options = ShotOptions(content / "shot.png", 30);
  options.content = content.Path().string();
  options.watch = true;
  options.onFrame = [this](const FrameReport& report) {
    world.GetSettings().SetFloat("MusicVolume", static_cast<float>(report.frame % 2));  // written each frame
    SDL_Delay(10);
  };
  EXPECT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(Settings(config / "settings.json").GetFloat("MusicVolume", -1), 0.0f);
  EXPECT_FALSE(log.Contains(LogLevel::Information, "loaded again"));
}

}  // namespace
}  // namespace Waystrike::Engine
