// The scene pass's looks: a renderer's texture on its shape, laid once a face or repeated by its
// texture size in scene units; the camera's sky from the horizon up; fog toward the horizon's
// colour with distance; a texture that cannot be read leaves the colour alone, reported once.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/base/Log.hpp"
#include "engine/scene/Renderer.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

using Testing::TestFolder;

/// A 2 × 2 picture: its left column white, its right column black.
void WriteHalves(const std::filesystem::path& file) {
  const unsigned char pixels[] = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255};
  std::filesystem::create_directories(file.parent_path());
  ASSERT_NE(stbi_write_png(file.c_str(), 2, 2, 4, pixels, 8), 0);
}

int Brightness(Pixel p) { return p.r + p.g + p.b; }

class SceneLookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteHalves(content / "textures/halves.png");
  }
  Picture Shoot(const std::string& name) {
    DesktopOptions options = ShotOptions(content / name, 1);
    options.content = content.Path().string();
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(content / name);
  }
  /// A wall facing the camera, `width` wide, filling the middle of the picture.
  Renderer& Wall(float width, float distance) {
    Object& wall = world.CreateObject("Wall");
    wall.SetPosition({0, 0, distance});
    wall.SetLocalScale({width, 4, 0.1f});
    Renderer& renderer = wall.AddComponent<Renderer>();
    renderer.texture = "textures/halves.png";
    return renderer;
  }
  Camera& camera() { return *world.FindByPath("Eye")->GetComponent<Camera>(); }

  TestFolder content{"scene-look"};
};

TEST_F(SceneLookTest, ATextureCoversEachFaceOnceOrRepeatsEveryTextureSize) {
  Renderer& wall = Wall(4, 3);
  const Picture once = Shoot("once.png");
  ASSERT_TRUE(once.Valid());
  const int y = kShotHeight / 2;
  // Once a face: the left half of the wall white (seen from the front), the right half black.
  EXPECT_GT(Brightness(once.At(kShotWidth / 2 - 60, y)), 3 * Brightness(once.At(kShotWidth / 2 + 60, y)) + 30);
  // Repeated every 2 units: each 2-unit half of the wall holds a white and a black stripe.
  wall.textureSize = 2;
  const Picture repeated = Shoot("repeated.png");
  int changes = 0;
  for (int x = 1; x < kShotWidth; ++x) {
    const bool bright = Brightness(repeated.At(x, y)) > 300, before = Brightness(repeated.At(x - 1, y)) > 300;
    changes += bright != before ? 1 : 0;
  }
  EXPECT_GE(changes, 3) << "two repeats across the wall";
}

TEST_F(SceneLookTest, TheSkyRunsFromTheHorizonUpAndFogFadesFarThingsIntoIt) {
  camera().backgroundColor = {0.9f, 0.9f, 0.9f, 1};
  camera().skyColor = {0.1f, 0.2f, 0.8f, 1};
  world.FindByPath("Eye")->SetEulerAngles({-20, 0, 0});  // looking up a little
  const Picture sky = Shoot("sky.png");
  ASSERT_TRUE(sky.Valid());
  const Pixel top = sky.At(kShotWidth / 2, kShotHeight - 2), low = sky.At(kShotWidth / 2, 2);
  EXPECT_GT(top.b, top.r + 60) << "blue overhead";
  EXPECT_GT(low.r, top.r + 40) << "pale toward the horizon";

  world.FindByPath("Eye")->SetEulerAngles({0, 0, 0});
  Renderer& wall = Wall(40, 40);
  wall.texture.clear();
  wall.SetColor("_Color", {0, 0, 0, 1});
  camera().fogDistance = 10;  // at 40 units, fog hides 15/16 of the wall's own colour
  const Pixel far = Shoot("fog.png").At(kShotWidth / 2, kShotHeight / 2);
  EXPECT_GT(far.r, 180) << "the black wall fades into the pale horizon";
  camera().fogDistance = 0;
  EXPECT_LT(Shoot("clear.png").At(kShotWidth / 2, kShotHeight / 2).r, 20) << "without fog it stays black";
}

TEST_F(SceneLookTest, AnUnreadableTextureIsReportedOnceAndTheColourDrawn) {
  Renderer& wall = Wall(4, 3);
  wall.texture = "textures/missing.png";
  wall.SetColor("_Color", {1, 0, 0, 1});
  LogCapture log;
  DesktopOptions options = ShotOptions(content / "missing.png", 3);
  options.content = content.Path().string();
  ASSERT_EQ(RunDesktop(world, options), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_GT(Picture(content / "missing.png").At(kShotWidth / 2, kShotHeight / 2).r, 100);
}

}  // namespace
}  // namespace Waystrike::Engine
