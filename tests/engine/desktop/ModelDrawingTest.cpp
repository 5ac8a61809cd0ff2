// Renderers with a glTF model: a model cube covers the pixels a shape cube does, flashes with
// "_EmissionColor" and takes its texture; a broken model is reported once and its shape drawn.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/base/Log.hpp"
#include "engine/scene/Renderer.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"
#include "tools/models/GltfBuilder.hpp"

namespace Waystrike::Engine {
namespace {

using Testing::TestFolder;
using Tools::GltfBuilder;

/// A 1 × 1 × 1 cube, like the shape, in a white material (optionally painted with an image).
GltfBuilder Cube(std::string image = {}) {
  GltfBuilder model;
  model.AddBox("Cube", {0, 0, 0}, {1, 1, 1}, model.AddMaterial("White", {1, 1, 1, 1}, std::move(image)));
  return model;
}

/// The main camera at the origin and a red cube 5 units ahead of it, turned so three faces show.
class ModelDrawingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    cube.SetPosition({0, 0, 5});
    cube.SetRotation(Math::FromEuler({30, 40, 0}));
    renderer.SetColor("_Color", {1, 0, 0, 1});
    content.Write("models/cube.gltf", Cube().Gltf());
  }
  Picture Shoot(const std::string& name, int frames = 1) {
    DesktopOptions options = ShotOptions(content / name, frames);
    options.content = {content.Path().string()};
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(content / name);
  }

  TestFolder content{"models"};
  Object& cube = world.CreateObject("Cube");
  Renderer& renderer = cube.AddComponent<Renderer>();
};

TEST_F(ModelDrawingTest, AModelCubeCoversThePixelsOfTheShapeCube) {
  const Picture shape = Shoot("shape.png");
  renderer.model = "models/cube.gltf";
  LogCapture log;
  const Picture model = Shoot("model.png");
  ASSERT_TRUE(shape.Valid() && model.Valid());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_GT(model.At(kShotWidth / 2, kShotHeight / 2).r, 100);
  // Same place, size and lit faces; a few pixels of the outline may round differently.
  EXPECT_LT(model.DifferingPixels(shape, 8), kShotWidth * kShotHeight / 200);
}

TEST_F(ModelDrawingTest, AModelFlashesWithItsEmissionColour) {
  renderer.model = "models/cube.gltf";
  renderer.SetColor("_Color", {0, 0, 0, 1});
  renderer.SetColor("_EmissionColor", {0, 1, 0, 1});
  const Pixel centre = Shoot("flash.png").At(kShotWidth / 2, kShotHeight / 2);
  EXPECT_GT(centre.g, 240);
  EXPECT_LT(centre.r, 20);
}

TEST_F(ModelDrawingTest, AModelsTextureIsTintedByItsColour) {
  const unsigned char blue[] = {0, 0, 255, 255};
  ASSERT_NE(stbi_write_png((content / "models/blue.png").c_str(), 1, 1, 4, blue, 4), 0);
  content.Write("models/painted.gltf", Cube("blue.png").Gltf());
  renderer.model = "models/painted.gltf";
  renderer.SetColor("_Color", {1, 1, 1, 1});
  const Pixel painted = Shoot("painted.png").At(kShotWidth / 2, kShotHeight / 2);
  EXPECT_GT(painted.b, 100);
  EXPECT_LT(painted.r, 20);
  renderer.SetColor("_Color", {1, 0, 0, 1});  // red times blue is black
  const Pixel tinted = Shoot("tinted.png").At(kShotWidth / 2, kShotHeight / 2);
  EXPECT_LT(tinted.b, 20);
}

TEST_F(ModelDrawingTest, ABrokenModelIsReportedOnceAndItsShapeDrawnInstead) {
  const Picture shape = Shoot("shape.png");
  content.Write("models/broken.gltf", "{ \"asset\": ");
  renderer.model = "models/broken.gltf";
  Object& second = world.CreateObject("Second");
  second.SetPosition({0, 0, -5});  // behind the camera, but drawn all the same
  second.AddComponent<Renderer>().model = "models/broken.gltf";
  LogCapture log;
  const Picture fallback = Shoot("fallback.png", 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (content / "models/broken.gltf").string())) << log.Lines()[0].text;
  EXPECT_EQ(fallback.DifferingPixels(shape, 0), 0);
}

TEST_F(ModelDrawingTest, AMissingModelIsNamedOnceAsAModelFile) {
  renderer.model = "models/missing.gltf";
  LogCapture log;
  Shoot("missing.png", 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "desktop: model file \"" + (content / "models/missing.gltf").string() +
                                                "\" does not exist; the renderer's shape is drawn instead"));
}

}  // namespace
}  // namespace Waystrike::Engine
