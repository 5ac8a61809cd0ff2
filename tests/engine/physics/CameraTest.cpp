// The camera: rays through screen pixels, world points back to pixels, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Camera.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Places a camera away from the origin and turned to +x, so that a mix-up of axes or a forgotten
// eye position shows in the numbers. The projection tests turn pixels of an 800 by 400 screen into
// rays and back. The remaining tests change tags, switches and parents, and ask after each change
// which camera is the main one.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    eye.SetTag("MainCamera");
    eye.SetPosition({1, 2, 3});
    eye.SetEulerAngles({0, 90, 0});  // looking along +x
    world.SetScreenSize({800, 400});
  }
  // The order of these members matters: eye is made from world and camera from eye, and all three
  // exist before the constructor body runs.
  World world;
  Object& eye = world.CreateObject("Eye");
  Camera& camera = eye.AddComponent<Camera>();
};

TEST_F(CameraTest, ScreenCentreLooksAlongTheForwardAxisFromTheNearPlane) {
  const Ray ray = camera.ScreenPointToRay(Vector2(400, 200));
  // The eye stands at x = 1 and looks along +x, so an origin at 1.3 puts the near plane 0.3 ahead.
  EXPECT_NEAR(glm::distance(ray.origin, Vector3(1.3f, 2, 3)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(ray.direction, Vector3(1, 0, 0)), 0, 1e-5f);
}

TEST_F(CameraTest, TopAndBottomEdgesSpanTheVerticalFieldOfView) {
  camera.fieldOfView = 90;
  // The third component of the pixel must not tilt the ray: the angle to the bottom ray is still
  // 90.
  const Ray top = camera.ScreenPointToRay(Vector3(400, 400, 7));
  const Ray bottom = camera.ScreenPointToRay(Vector2(400, 0));
  EXPECT_NEAR(Math::Angle(top.direction, bottom.direction), 90, 1e-3f);
  EXPECT_GT(top.direction.y, 0) << "origin at the bottom, y up";
  const Ray right = camera.ScreenPointToRay(Vector2(800, 200));
  // With 90 degrees vertically the half height is tan 45 = 1 and the half width 2, so the edge
  // lies atan 2, about 63.4 degrees, to the side. Right is -z for an eye turned to +x.
  EXPECT_NEAR(right.direction.z, -std::sin(std::atan(2.0f)), 1e-5f) << "twice as wide: the right edge";
  EXPECT_NEAR(glm::dot(right.origin - eye.Position(), eye.Forward()), camera.near, 1e-5f);
}

// The horizontal angle between the rays through the left and right edges' middles.
float HorizontalField(const Camera& camera, Vector2 screen) {
  return Math::Angle(camera.ScreenPointToRay(Vector2(0, screen.y / 2)).direction,
                     camera.ScreenPointToRay(Vector2(screen.x, screen.y / 2)).direction);
}

// A level made for 16:9 keeps its horizontal field on a phone held upright (what stands at the
// sides stays in view), and its vertical one on a wider screen; without a design aspect the
// vertical field holds everywhere.
TEST_F(CameraTest, ATallerScreenThanTheDesignKeepsTheDesignsHorizontalField) {
  camera.fieldOfView = 60;
  const float designed = 2 * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 16 / 9));
  struct Case {
    float designAspect;
    Vector2 screen;
    float horizontal, vertical;  // degrees; 0: not checked
  } const cases[] = {
      {16.0f / 9, {1280, 720}, designed, 60},
      {16.0f / 9, {1600, 720}, 0, 60},                 // wider: the vertical field stays
      {16.0f / 9, {800, 600}, designed, 0},            // taller: the horizontal one stays
      {16.0f / 9, {1170, 2532}, designed, 0},          // a phone upright
      {16.0f / 9, {100, 2000}, 0, 150},                // a sliver: the vertical field stops at 150 degrees
      {0, {1170, 2532}, 0, 60},                        // no design: the vertical field everywhere
  };
  for (const Case& c : cases) {
    camera.designAspect = c.designAspect;
    world.SetScreenSize(c.screen);
    const float vertical = Math::Angle(camera.ScreenPointToRay(Vector2(c.screen.x / 2, 0)).direction,
                                       camera.ScreenPointToRay(Vector2(c.screen.x / 2, c.screen.y)).direction);
    if (c.horizontal > 0) {
      EXPECT_NEAR(HorizontalField(camera, c.screen), c.horizontal, 1e-2f) << c.screen.x;
    }
    if (c.vertical > 0) {
      EXPECT_NEAR(vertical, c.vertical, 1e-2f) << c.screen.x;
    }
    EXPECT_NEAR(2 * glm::degrees(std::atan(camera.HalfHeight(c.screen.x / c.screen.y))), vertical, 1e-2f)
        << "the renderer's field is the rays' " << c.screen.x;
  }
}

TEST_F(CameraTest, WorldToScreenPointUndoesScreenPointToRay) {
  for (const Vector2 pixel : {Vector2(0, 0), Vector2(800, 400), Vector2(123, 321)}) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    const Vector3 point = ray.origin + ray.direction * 25.0f;
    const Vector3 screen = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    // Screen z is depth along the forward axis, not the distance travelled along a slanted ray.
    EXPECT_NEAR(screen.z, glm::dot(point - eye.Position(), eye.Forward()), 1e-3f);
  }
  EXPECT_LT(camera.WorldToScreenPoint({-5, 2, 3}).z, 0) << "behind";
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnASwitchedOnObjectTaggedMainCamera) {
  Object& other = world.CreateObject("Other");
  Camera& untagged = other.AddComponent<Camera>();
  (void)untagged;
  EXPECT_EQ(Camera::Main(world), &camera);

  camera.SetEnabled(false);
  // Other still holds an enabled camera, so null proves that an untagged one is no fallback.
  EXPECT_EQ(Camera::Main(world), nullptr);
  Object& second = world.CreateObject("Second");
  second.SetTag("MainCamera");
  Camera& backup = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &backup);
  second.SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

// Main is kept between calls: each change that can alter the answer must be seen.
TEST_F(CameraTest, MainFollowsTagsDestroysAndTheOrderOfTheHierarchy) {
  // This first call gives Main an answer to keep, which the tag change must then overturn.
  ASSERT_EQ(Camera::Main(world), &camera);
  eye.SetTag("Untagged");
  EXPECT_EQ(Camera::Main(world), nullptr);
  eye.SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &camera);

  Object& holder = world.CreateObject("Holder");
  Object& second = world.CreateObject("Second", &holder);
  second.SetTag("MainCamera");
  Camera& later = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &camera) << "the first in the hierarchy";
  // The order was Eye, Holder, Second. It becomes Holder, Second, Eye, as a parent comes before
  // its children.
  eye.SetParent(&second);
  EXPECT_EQ(Camera::Main(world), &later) << "now below the other";

  world.Destroy(holder);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(Camera::Main(world), nullptr) << "both went with the holder";
  Object& third = world.CreateObject("Third");
  // Here the tag is set before the camera is added, the reverse of the fixture's order.
  third.SetTag("MainCamera");
  Camera& fresh = third.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), &fresh);
}

}  // namespace
}  // namespace Waystrike::Testing
