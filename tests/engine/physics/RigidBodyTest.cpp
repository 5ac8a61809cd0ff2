// Rigid bodies: gravity, continuous and explosion forces, kinematic bodies and pose write-back.
#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

// Checks the motion of rigid bodies against values worked out by hand from the fixed step. A test
// sets up bodies through the shared scene, steps either the whole world or physics alone, and
// reads back the velocity of the body and the position of its object. Fields such as mass and
// isKinematic are set after the component is added but before the next step, which is when they
// take effect. Floating bodies have no gravity, so a change in their velocity comes only from what
// the test applies.
constexpr float kStep = World::kFixedStep;
constexpr float kTolerance = 1e-5f;

using RigidBodyTest = PhysicsWorld;

TEST_F(RigidBodyTest, DynamicBodyFallsUnderGravityAndWritesItsPoseBack) {
  Object& ball = MakeSphere("Ball", {0, 10, 0}, 0.5f);
  auto& body = ball.AddComponent<RigidBody>();
  for (int i = 0; i < 10; ++i) world.Step(kStep);

  EXPECT_NEAR(body.Velocity().y, -9.81f * kStep * 10, 1e-4f);
  EXPECT_LT(ball.Position().y, 10 - 0.05f);
  EXPECT_NEAR(ball.Position().x, 0, kTolerance);
  const auto hit = physics().Raycast({0, 20, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit) << "its collider went with it";
  // The ray comes straight down from y = 20, so it meets the top of the sphere, one radius of 0.5
  // above its centre.
  EXPECT_NEAR(hit->point.y, ball.Position().y + 0.5f, 1e-4f);
}

TEST_F(RigidBodyTest, BodyComesToRestOnAFloor) {
  MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object& crate = MakeBox("Crate", {0, 2, 0});
  crate.AddComponent<RigidBody>();
  for (int i = 0; i < 200; ++i) world.Step(kStep);
  // The floor is 1 thick and centred at -0.5, so its top is at 0, and a unit crate resting on it
  // has its centre at 0.5.
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, FloorThatGainsAndLosesABodyKeepsHoldingWhatRestsOnIt) {
  Object& floor = MakeBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  Object& crate = MakeBox("Crate", {0, 2, 0});
  crate.AddComponent<RigidBody>();
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  ASSERT_NEAR(crate.Position().y, 0.5f, 0.05f);

  // The floor's collider becomes the shape of a kinematic body, then a plain collider again.
  auto& floorBody = floor.AddComponent<RigidBody>();
  // Set before the next step, so that the floor is never simulated as a dynamic body, which would
  // fall and take the crate with it.
  floorBody.isKinematic = true;
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "on the floor's body";
  floorBody.SetEnabled(false);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "on the floor's collider";
}

TEST_F(RigidBodyTest, SceneGravityCanBeChanged) {
  EXPECT_EQ(physics().Gravity(), Vector3(0, -9.81f, 0));
  physics().SetGravity({0, -1, 2});
  // This body has no collider: gravity must move it all the same.
  auto& body = world.CreateObject("Body").AddComponent<RigidBody>();
  StepPhysics();
  EXPECT_NEAR(body.Velocity().y, -kStep, kTolerance);
  EXPECT_NEAR(body.Velocity().z, 2 * kStep, kTolerance);
}

TEST_F(RigidBodyTest, BodyWithoutGravityKeepsItsVelocity) {
  Object& object = MakeSphere("Drifter", {0, 0, 0}, 0.5f);
  auto& body = AddFloatingBody(object);
  body.SetVelocity({1, 0, 0});
  for (int i = 0; i < 5; ++i) StepPhysics();
  EXPECT_NEAR(body.Velocity().x, 1, kTolerance);
  EXPECT_NEAR(object.Position().x, 5 * kStep, kTolerance);
}

TEST_F(RigidBodyTest, ContinuousForceActsForOneStep) {
  struct Case {
    float mass;
    float expected;
  };
  // Velocity gained is force / mass * step: 10 / 1 gives 10 steps' worth, 10 / 2 gives 5. Both
  // bodies stay in the same world, so the mass also sets x to 10 or 20 to keep them apart.
  for (const Case& c : {Case{1, 10 * kStep}, Case{2, 5 * kStep}}) {
    auto& body = AddFloatingBody(MakeSphere("Body", {c.mass * 10, 0, 0}, 0.5f), c.mass);
    body.AddForce({0, 10, 0});
    StepPhysics();
    EXPECT_NEAR(body.Velocity().y, c.expected, kTolerance) << "mass " << c.mass;
    StepPhysics();
    EXPECT_NEAR(body.Velocity().y, c.expected, kTolerance) << "mass " << c.mass << ": the force is spent";
  }
}

TEST_F(RigidBodyTest, ForcesAddUpWithGravity) {
  auto& body = MakeSphere("Body", {0, 0, 0}, 0.5f).AddComponent<RigidBody>();
  body.AddForce({0, 10, 0});
  body.AddForce({0, 10, 0});
  StepPhysics();
  // The mass is left at its default, and the expected value takes it as 1: 10 + 10 - 9.81 = 10.19,
  // times one step.
  EXPECT_NEAR(body.Velocity().y, (20 - 9.81f) * kStep, kTolerance);
}

struct ExplosionCase {
  const char* name;
  Vector3 centre;
  float radius, upwards;
  Vector3 expectedForce;
};

class ExplosionTest : public PhysicsWorld, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushesAwayFromTheCentreWithLinearFalloff) {
  const ExplosionCase& c = GetParam();
  auto& body = AddFloatingBody(MakeSphere("Body", {0, 0, 0}, 0.5f));
  body.AddExplosionForce(100, c.centre, c.radius, c.upwards);
  StepPhysics();
  // With a mass of 1, the change of velocity divided by the step is the force itself, so the cases
  // can state plain forces.
  const Vector3 change = body.Velocity() / kStep;
  EXPECT_NEAR(change.x, c.expectedForce.x, 1e-3f) << c.name;
  EXPECT_NEAR(change.y, c.expectedForce.y, 1e-3f) << c.name;
  EXPECT_NEAR(change.z, c.expectedForce.z, 1e-3f) << c.name;
}

// The distance from the explosion to the sphere is 2.5 - 0.5 = 2, and 1 - 2 / 4 leaves half of
// 100. The modifier of 2.5 lowers the origin of the push by as much as it lies away, hence 45
// degrees and about 35.4 on each axis. The strength still comes from the centre as given: measured
// from the lowered point, the force would be weaker.
const float kLift = 100 * 0.5f * std::sqrt(0.5f);  // half strength, at 45 degrees

// Strength is 100 * (1 - distance / radius). Half way: 2.5 - 0.5 = 2 of 4 gives 50. At the surface
// the distance is 0 and the full 100 pushes from the explosion towards the body's centre, along
// -z. Beyond: 5 - 0.5 = 4.5 exceeds 4, so nothing. Radius 0 turns the falloff off.
INSTANTIATE_TEST_SUITE_P(
    Falloff, ExplosionTest,
    ::testing::Values(
        // Distances are measured to the sphere's surface, 0.5 from its centre.
        ExplosionCase{"half way", {-2.5f, 0, 0}, 4, 0, {50, 0, 0}},
        ExplosionCase{"at the surface", {0, 0, 0.5f}, 4, 0, {0, 0, -100}},
        ExplosionCase{"beyond the radius", {-5, 0, 0}, 4, 0, {0, 0, 0}},
        ExplosionCase{"radius 0 reaches everywhere", {-50, 0, 0}, 0, 0, {100, 0, 0}},
        ExplosionCase{"lifted by the upward modifier", {0, 0, -2.5f}, 4, 2.5f, {0, kLift, kLift}}),
    CaseName());

TEST_F(RigidBodyTest, ExplosionMeasuresToWhereTheBodyIsNow) {
  Object& object = MakeSphere("Body", {0, 0, 0}, 0.5f);
  auto& body = AddFloatingBody(object);
  object.SetPosition({10, 0, 0});
  // No step has run since the move. From the new place the surface is at 9.5, so the distance is 2
  // of 4 and the force 50; from the old place it would be 7, beyond the radius, and the force 0.
  body.AddExplosionForce(100, {7.5f, 0, 0}, 4);
  StepPhysics();
  EXPECT_NEAR(body.Velocity().x, 50 * kStep, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsObjectAndIgnoresForces) {
  Object& lift = MakeBox("Lift", {0, 0, 0});
  auto& body = lift.AddComponent<RigidBody>();
  body.isKinematic = true;
  // This step comes before the move so that physics knows the old position: the velocity checked
  // below is the distance moved, 1, over one step.
  StepPhysics();
  body.AddForce({0, 1000, 0});
  lift.SetPosition({0, 1, 0});
  StepPhysics();
  EXPECT_EQ(lift.Position(), Vector3(0, 1, 0));
  EXPECT_NEAR(body.Velocity().y, 1 / kStep, 1e-2f) << "as it moved";
}

TEST_F(RigidBodyTest, KinematicBodyMadeDynamicStartsToFall) {
  Object& player = MakeSphere("Player", {0, 5, 0}, 0.5f);
  auto& body = player.AddComponent<RigidBody>();
  body.isKinematic = true;
  StepPhysics();
  EXPECT_EQ(player.Position(), Vector3(0, 5, 0));
  body.isKinematic = false;
  StepPhysics();
  EXPECT_LT(player.Position().y, 5);
}

TEST_F(RigidBodyTest, MovingADynamicBodysObjectTeleportsIt) {
  Object& object = MakeSphere("Body", {0, 0, 0}, 0.5f);
  auto& body = AddFloatingBody(object);
  body.SetVelocity({0, 0, 1});
  StepPhysics();
  object.SetPosition({5, 0, 0});
  StepPhysics();
  EXPECT_NEAR(object.Position().x, 5, kTolerance);
  // The first step brought z to one step's length and SetPosition put it back to 0, so the second
  // step leaves one length again, not two.
  EXPECT_NEAR(object.Position().z, kStep, kTolerance) << "from its new place, at its old speed";
}

TEST_F(RigidBodyTest, SwitchedOffBodyStandsStill) {
  Object& object = MakeSphere("Body", {0, 5, 0}, 0.5f);
  object.AddComponent<RigidBody>();
  object.SetActive(false);
  for (int i = 0; i < 5; ++i) StepPhysics();
  EXPECT_EQ(object.Position(), Vector3(0, 5, 0));
}

TEST_F(RigidBodyTest, BodyOnAChildObjectWritesItsWorldPoseBack) {
  Object& parent = world.CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  Object& child = MakeSphere("Child", {10, 5, 0}, 0.5f);
  // The child must keep its world position when it gets a parent: were (10, 5, 0) taken as local,
  // its world x would be 20. The parent is at y = 0, so local y and world y are equal.
  child.SetParent(&parent);
  AddFloatingBody(child).SetVelocity({0, -1, 0});
  StepPhysics();
  EXPECT_NEAR(child.Position().x, 10, kTolerance);
  EXPECT_NEAR(child.LocalPosition().y, 5 - kStep, kTolerance);
}

TEST_F(RigidBodyTest, DynamicBodyWithoutPositiveMassIsLoggedAndNotSimulated) {
  LogCapture log;
  Object& object = world.CreateObject("Heavy");
  auto& body = object.AddComponent<RigidBody>();
  body.mass = -2;
  StepPhysics();
  // The second step repeats the fault to show that it is logged once and not on each step.
  StepPhysics();
  EXPECT_EQ(object.Position(), Vector3(0, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "rigid body on \"Heavy\" is not simulated: mass -2"));
  body.mass = 1;
  StepPhysics();
  EXPECT_LT(object.Position().y, 0) << "simulated once the mass is fixed";
}

}  // namespace
}  // namespace Waystrike::Testing
