// The scene pass batched and culled draws the picture it draws one renderer a call with nothing
// left out: see-through things of two meshes interleaved by distance, stretched and turned
// boxes, a box mostly outside the view; and what lies wholly outside the view costs no draw.
#include <gtest/gtest.h>

#include "engine/scene/Renderer.hpp"
#include "tests/engine/desktop/BatchingPictures.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

class BatchedDrawingTest : public WindowTest {
 protected:
  Renderer& Thing(PrimitiveShape shape, Vector3 position, Color color) {
    Object& object = world.CreateObject("Thing");
    object.SetPosition(position);
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.shape = shape;
    renderer.SetColor("_Color", color);
    return renderer;
  }
  Testing::TestFolder content{"batched-drawing"};
};

TEST_F(BatchedDrawingTest, BatchesAndCullingLeaveThePictureAsItWas) {
  // Solid: stretched, turned boxes; one box's middle outside the view, its end inside.
  for (int i = 0; i < 4; ++i) {
    Object& box = Thing(PrimitiveShape::Cube, {-3.0f + 2.0f * static_cast<float>(i), -1, 9}, {0.8f, 0.4f, 0.2f, 1})
                      .GetObject();
    box.SetLocalScale({0.5f, 1.5f + static_cast<float>(i) * 0.5f, 0.5f});
    box.SetEulerAngles({0, 30.0f * static_cast<float>(i), 20});
  }
  Thing(PrimitiveShape::Cube, {9.5f, 0, 6}, {0.2f, 0.7f, 0.3f, 1}).GetObject().SetLocalScale({12, 1, 1});
  // Wholly outside the view: behind the eye, and far to the side.
  Thing(PrimitiveShape::Cylinder, {0, 0, -5}, {1, 1, 1, 1});
  Thing(PrimitiveShape::Cylinder, {40, 0, 5}, {1, 1, 1, 1});
  Thing(PrimitiveShape::Capsule, {0, 30, 5}, {1, 1, 1, 1});
  // See-through, overlapping on screen: two spheres at the back, a box, a sphere in front.
  Thing(PrimitiveShape::Sphere, {0.3f, 0, 8}, {0.2f, 0.4f, 1, 0.5f}).GetObject().SetLocalScale(Vector3(2));
  Thing(PrimitiveShape::Sphere, {-0.3f, 0.2f, 7}, {1, 0.2f, 0.2f, 0.5f}).GetObject().SetLocalScale(Vector3(2));
  Thing(PrimitiveShape::Cube, {0, -0.2f, 6}, {0.2f, 1, 0.2f, 0.5f});
  Thing(PrimitiveShape::Sphere, {0.2f, 0, 5}, {1, 1, 0.2f, 0.5f});

  const BatchingPictures drawn =
      DrawBothWays(world, ContentFolder(content.Path()), content.Path(), "things", kShotWidth, kShotHeight);
  ASSERT_TRUE(drawn.batched.Valid() && drawn.unbatched.Valid());
  EXPECT_EQ(drawn.batched.DifferingPixels(drawn.unbatched, 0), 0);
  // The solid boxes in one draw; the see-through ones from the back in three (the two back
  // spheres together); nothing for what is outside the view.
  EXPECT_EQ(drawn.batchedDraws, 4);
  EXPECT_EQ(drawn.unbatchedDraws, 12);
}

}  // namespace
}  // namespace Waystrike::Engine
