// Ray and line casts: the nearest solid collider, exact points and normals on every shape,
// and colliders seen where game code has just put them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/physics/Camera.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/VectorNear.hpp"

namespace Waystrike::Testing {
namespace {

constexpr float kTolerance = 1e-4f;

using CastTest = PhysicsWorld;

// The far box is made first, so taking the first collider created would give the wrong answer. The
// near box is 2 deep around z = 5, which puts its front face at z = 4.
TEST_F(CastTest, RayThroughTheScreenCentreStrikesTheNearerOfTwoBoxes) {
  Object& eye = world.CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  MakeBox("Far", {0, 0, 10});
  Object& near = MakeBox("Near", {0, 0, 5}, {2, 2, 2});

  const Ray ray = Camera::Main(world)->ScreenPointToRay(world.ScreenSize() * 0.5f);
  const auto hit = physics().Raycast(ray, 100);

  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), &near);
  ExpectNear(hit->point, {0, 0, 4});
  ExpectNear(hit->normal, {0, 0, -1});
  EXPECT_NEAR(hit->distance, 4 - 0.3f, kTolerance);  // from the near plane
}

// One shape with one ray and the hit it must give. The ray's origin and the expected point are
// relative to the target's position, which the test adds to both; direction and normal are used as
// they stand.
struct ShapeCase {
  const char* name;
  ColliderShape shape;
  Vector3 size;
  // Height is the capsule's whole length with its caps: a height of 3 puts the top at 1.5 above
  // the centre.
  float radius, height;
  // The direction of a capsule's length: 0 is x and 1 is y.
  int axis;
  Vector3 rotation, scale;
  Vector3 origin, direction;
  Vector3 point, normal;
};

// PhysicsWorld already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class ShapeCastTest : public PhysicsWorld, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeCastTest, StrikesTheSurfaceExactly) {
  const ShapeCase& c = GetParam();
  // The object is staged so that its placement and the collider's fields are filled in before
  // Publish brings it into the world. The cast then needs no physics step in between.
  Object& object = world.CreateStagedObject("Target");
  object.SetPosition({1, 2, 3});
  object.SetEulerAngles(c.rotation);
  object.SetLocalScale(c.scale);
  auto& collider = object.AddComponent<Collider>();
  collider.shape = c.shape;
  collider.size = c.size;
  collider.radius = c.radius;
  collider.height = c.height;
  collider.axis = c.axis;
  world.Publish(object);

  const Vector3 origin = Vector3(1, 2, 3) + c.origin;
  const auto hit = physics().Raycast(origin, c.direction, 50);

  ASSERT_TRUE(hit) << c.name;
  ExpectNear(hit->point, Vector3(1, 2, 3) + c.point);
  ExpectNear(hit->normal, c.normal);
  // The directions in the table have unit length, and the distance must agree with the struck
  // point measured from the ray's origin.
  EXPECT_NEAR(hit->distance, glm::length(hit->point - origin), kTolerance);
}

// Each non-zero part of a unit normal turned by 45 degrees, about 0.7071.
const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeCastTest,
    ::testing::Values(
        ShapeCase{"box face", ColliderShape::Box, {2, 4, 6}, 0, 0, 1, {}, {1, 1, 1}, {0, 1, -10}, {0, 0, 1},
                  {0, 1, -3}, {0, 0, -1}},
        ShapeCase{"box from above", ColliderShape::Box, {2, 4, 6}, 0, 0, 1, {}, {1, 1, 1}, {0.5f, 9, 0}, {0, -1, 0},
                  {0.5f, 2, 0}, {0, 1, 0}},
        ShapeCase{"scaled box", ColliderShape::Box, {1, 1, 1}, 0, 0, 1, {}, {4, 1, 1}, {-10, 0, 0}, {1, 0, 0},
                  {-2, 0, 0}, {-1, 0, 0}},
        ShapeCase{"box turned 45 degrees", ColliderShape::Box, {2, 2, 2}, 0, 0, 1, {0, 45, 0}, {1, 1, 1},
                  {0.5f, 0, -10}, {0, 0, 1}, {0.5f, 0, 0.5f - std::sqrt(2.0f)}, {kDiagonal, 0, -kDiagonal}},
        ShapeCase{"sphere off centre", ColliderShape::Sphere, {}, 1, 0, 1, {}, {1, 1, 1}, {0.6f, 0, -10}, {0, 0, 1},
                  {0.6f, 0, -0.8f}, {0.6f, 0, -0.8f}},
        ShapeCase{"sphere scaled by its largest axis", ColliderShape::Sphere, {}, 0.5f, 0, 1, {}, {1, 3, 2},
                  {0, 0, -10}, {0, 0, 1}, {0, 0, -1.5f}, {0, 0, -1}},
        ShapeCase{"capsule side", ColliderShape::Capsule, {}, 0.5f, 3, 1, {}, {1, 1, 1}, {0.3f, 0.9f, -10},
                  {0, 0, 1}, {0.3f, 0.9f, -0.4f}, {0.6f, 0, -0.8f}},
        ShapeCase{"capsule cap", ColliderShape::Capsule, {}, 0.5f, 3, 1, {}, {1, 1, 1}, {0, 10, 0}, {0, -1, 0},
                  {0, 1.5f, 0}, {0, 1, 0}},
        ShapeCase{"capsule along x", ColliderShape::Capsule, {}, 0.5f, 3, 0, {}, {1, 1, 1}, {-10, 0, 0}, {1, 0, 0},
                  {-1.5f, 0, 0}, {-1, 0, 0}},
        ShapeCase{"capsule shorter than its width is a sphere", ColliderShape::Capsule, {}, 1, 1, 2, {}, {1, 1, 1},
                  {0, 0, -10}, {0, 0, 1}, {0, 0, -1}, {0, 0, -1}}),
    CaseName());

// The box is 1 wide, so its near face is at z = 4.5: a reach of 4.4 falls short and 4.6 gets
// there. The last ray passes at y = 2, above the top at 0.5.
TEST_F(CastTest, MissesWhatLiesBeyondTheDistanceOrBehindTheRay) {
  MakeBox("Box", {0, 0, 5});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, -1}, 100));
  EXPECT_FALSE(physics().Raycast({0, 2, 0}, {0, 0, 1}, 100));
}

// The distance is in world units, not in multiples of the direction given: 4.5, where dividing by
// the length 7 would give about 0.64.
TEST_F(CastTest, DirectionNeedNotBeUnitLength) {
  MakeBox("Box", {0, 0, 5});
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 7}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
}

// The ray starts at the centre of the first box, and neither its inside at distance 0 nor its far
// side at z = 1 counts as a hit.
TEST_F(CastTest, RayStartingInsideAColliderStrikesTheNextOne) {
  MakeBox("Around", {0, 0, 0}, {2, 2, 2});
  Object& next = MakeBox("Next", {0, 0, 5});
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), &next);
}

TEST_F(CastTest, TriggersAreNotStruck) {
  MakeBox("Trigger", {0, 0, 3}, {1, 1, 1}, true);
  Object& solid = MakeBox("Solid", {0, 0, 6});
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), &solid);
}

TEST_F(CastTest, OnlyCollidersOfSwitchedOnObjectsThatAreEnabledAreStruck) {
  Object& parent = world.CreateObject("Parent");
  Object& child = MakeBox("Child", {0, 0, 5});
  child.SetParent(&parent);
  // Casts anew at each call, so every check sees the switches as they are at that moment.
  const auto strikes = [&] { return physics().Raycast({0, 0, 0}, {0, 0, 1}, 100).has_value(); };

  parent.SetActive(false);
  EXPECT_FALSE(strikes()) << "switched off through its parent";
  parent.SetActive(true);
  EXPECT_TRUE(strikes());
  child.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(strikes()) << "disabled";
  EXPECT_FALSE(child.GetComponent<Collider>()->enabled) << "the field mirrors the flag";
  child.GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(strikes());
}

TEST_F(CastTest, ColliderAuthoredDisabledStartsOutAndComesInWhenEnabled) {
  Object& object = world.CreateStagedObject("Player");
  object.SetPosition({0, 0, 5});
  auto& collider = object.AddComponent<Collider>();
  // Written before Publish, the field sets the starting state of the component's switch.
  // Afterwards SetEnabled changes the switch, and the field follows.
  collider.enabled = false;
  world.Publish(object);

  EXPECT_FALSE(collider.Enabled());
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100));
  collider.SetEnabled(true);
  EXPECT_TRUE(collider.enabled);
  EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

TEST_F(CastTest, SeesObjectsWhereGameCodeHasJustMovedThem) {
  Object& parent = world.CreateObject("Parent");
  Object& box = MakeBox("Box", {0, 0, 5});
  box.SetParent(&parent);
  // This cast brings the collider into the physics world at its first place, so the casts below
  // test that later moves are noticed.
  ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100));

  box.SetPosition({3, 0, 5});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100)) << "no longer where it was";
  const auto moved = physics().Raycast({3, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(moved) << "at its new place in the same frame";
  EXPECT_NEAR(moved->distance, 4.5f, kTolerance);

  // The box stands at z = 5 and is carried to 7, so its near face is at 6.5.
  parent.SetPosition({0, 0, 2});
  const auto carried = physics().Raycast({3, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(carried) << "moved with its parent";
  EXPECT_NEAR(carried->distance, 6.5f, kTolerance);

  // Scaling stretches both the box's offset and its depth: the centre comes to 2 + 5 * 3 = 17 and
  // the half depth to 1.5, so the face is at 15.5.
  parent.SetLocalScale({1, 1, 3});
  const auto scaled = physics().Raycast({3, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(scaled) << "scaled with its parent";
  EXPECT_NEAR(scaled->distance, 2 + 15 - 1.5f, kTolerance);
}

TEST_F(CastTest, SeesAColliderDeepUnderAMovedObjectHoweverMovesAndReadsInterleave) {
  Object& grand = world.CreateObject("Grand");
  Object& parent = world.CreateObject("Parent", &grand);
  Object& box = MakeBox("Box", {0, 0, 5});
  box.SetParent(&parent);
  for (float x : {2.0f, 4.0f, 6.0f}) {
    grand.SetPosition({x, 0, 0});
    (void)parent.Position();  // the middle read fresh while the collider's object is not
    // The second move has to reach the box even though only the middle object was read since the
    // first. With it the near face is at 5 + 1 - 0.5 = 5.5; if it were missed, the distance would
    // be 4.5.
    grand.SetPosition({x, 0, 1});
    const auto hit = physics().Raycast({x, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit) << x;
    EXPECT_NEAR(hit->distance, 5.5f, kTolerance) << x;
    // Steps of 2 clear the box's width of 1, so a ray at the former x can strike only a collider
    // left behind.
    EXPECT_FALSE(physics().Raycast({x - 2, 0, 0}, {0, 0, 1}, 100)) << "not where it was before " << x;
  }
}

TEST_F(CastTest, SeesEveryChangeMadeBeforeTheFirstCast) {
  // Colliders that have just come in are switched off, moved and added to before anything
  // asks the physics world about them.
  std::vector<Object*> boxes;
  // The boxes stand at x = 0, 2, 4, 6 and 8, far enough apart that a ray strikes those of one
  // column only.
  for (int i = 0; i < 5; ++i) boxes.push_back(&MakeBox(fmt::format("Box{}", i), {2.0f * i, 0, 5}));
  boxes[1]->GetComponent<Collider>()->SetEnabled(false);
  boxes[3]->SetPosition({20, 0, 5});
  // Stands in front of Box4 at the same x, with its near face at 2.5, and hides it until switched
  // off below.
  Object& late = MakeBox("Late", {8, 0, 3});

  const auto struck = [&](float x) -> std::string {
    const auto hit = physics().Raycast({x, 0, 0}, {0, 0, 1}, 100);
    if (!hit) return "nothing";
    // The distance is compared as text, with no tolerance: it must be exactly 4.5 or 2.5, both of
    // which a float holds exactly.
    return ColliderName(*hit->collider) + fmt::format(" at {}", hit->distance);
  };
  EXPECT_EQ(struck(0), "Box0 at 4.5");
  EXPECT_EQ(struck(2), "nothing");
  EXPECT_EQ(struck(4), "Box2 at 4.5");
  EXPECT_EQ(struck(6), "nothing");
  EXPECT_EQ(struck(20), "Box3 at 4.5");
  EXPECT_EQ(struck(8), "Late at 2.5");

  late.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(struck(8), "Box4 at 4.5") << "and after the first cast";
}

// Both boxes fill the same space, so the cast needs a rule for ties that does not depend on the
// order of arrival. Which of the two wins is left open; it just has to stay the same.
TEST_F(CastTest, OfCollidersStruckAtTheSameDistanceTheSameOneIsStruckWhateverTheOrderTheyCameIn) {
  Object& first = MakeBox("First", {0, 0, 5});
  MakeBox("Second", {0, 0, 5});
  const auto before = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(before);
  // Switched off and on, the first comes in again after the second.
  first.SetActive(false);
  first.SetActive(true);
  const auto after = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->collider, before->collider);
}

TEST_F(CastTest, AColliderGoneWithItsObjectIsNotStruckWhereItsStorageIsReused) {
  Object& box = MakeBox("Box", {0, 0, 5});
  world.Destroy(box);
  world.Step(1.0f / 60.0f);
  // The new objects have no collider but stand where the box stood, so a hit could come only from
  // a leftover entry of the destroyed box.
  for (int i = 0; i < 20; ++i) world.CreateObject("Empty").SetPosition({0, 0, 5});
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

TEST_F(CastTest, SeesShapeFieldsChangedAtRunTimeFromTheNextStep) {
  Object& object = MakeBox("Box", {0, 0, 5});
  auto& collider = *object.GetComponent<Collider>();
  collider.shape = ColliderShape::Sphere;
  collider.radius = 2;
  // Fields written directly on a collider already in the world are taken up by a step, so the cast
  // comes after it. The sphere of radius 2 around z = 5 is then struck at 3, and the second step
  // turns it into a trigger, which casts pass through.
  StepPhysics();
  const auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3, kTolerance);
  collider.isTrigger = true;
  StepPhysics();
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100));
}

// The near face is at 4.5, so a line ending at 4 stops short and one ending at 6 strikes. A line
// of no length strikes nothing.
TEST_F(CastTest, LineCastStopsAtItsEnd) {
  Object& box = MakeBox("Box", {0, 0, 5});
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 4}));
  const auto hit = physics().Linecast({0, 0, 0}, {0, 0, 6});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->GetObject(), &box);
  ExpectNear(hit->point, {0, 0, 4.5f});
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(CastTest, BadCastsAreRefusedWithAnError) {
  MakeBox("Box", {0, 0, 5});
  // The capture starts after the box is made, so the count of 3 below is one error for each
  // refused cast: no direction, an origin that is not a number, and an infinite end.
  LogCapture log;
  EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(physics().Raycast({NAN, 0, 0}, {0, 0, 1}, 100));
  EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, INFINITY}));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ray cast from (0, 0, 0) along (0, 0, 0)"));
}

}  // namespace
}  // namespace Waystrike::Testing
