// Colliders with bad shapes or poses: a clear error naming the object and the value, no place
// in the world, and back in once the fault is fixed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

// Puts one fault at a time into a collider, steps the physics and uses a ray cast to see whether
// the collider takes part in the world. A BadCase is plain data: spoil brings the fault in, mend
// takes it out, and the parameterised test runs both around the physics steps and looks for the
// message in the captured log. Two further tests need no world: one runs the rules registered for
// Collider on a loose object, the other compares registered field names with fixed lists.
struct BadCase {
  const char* name;
  std::function<void(Object&, Collider&)> spoil;
  std::function<void(Object&, Collider&)> mend;
  const char* message;
};

class BadColliderTest : public PhysicsWorld, public ::testing::WithParamInterface<BadCase> {
 protected:
  // The ray runs from the origin along z. The unit box at z = 5 has its near face at 4.5, well
  // within the 100 units.
  bool Struck() { return physics().Raycast({0, 0, 0}, {0, 0, 1}, 100).has_value(); }
};

TEST_P(BadColliderTest, IsLoggedOnceAndLeftOutUntilMended) {
  const BadCase& c = GetParam();
  Object& parent = world.CreateObject("Room");
  Object& object = MakeBox("Crate", {0, 0, 5});
  object.SetParent(&parent);
  auto& collider = *object.GetComponent<Collider>();
  LogCapture log;

  c.spoil(object, collider);
  StepPhysics();
  EXPECT_FALSE(Struck());
  // A second step with the fault still there must add no second error, so the count below stays at
  // 1.
  StepPhysics();
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "collider on \"Room/Crate\"")) << c.name;
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name << ": " << log.Lines().front().text;
  EXPECT_FALSE(collider.InWorld());

  // Only the faulty value changes here; the next step has to notice that and put the collider back
  // without further calls.
  c.mend(object, collider);
  StepPhysics();
  EXPECT_TRUE(Struck()) << c.name;
}

// Turns the test's box into a sphere and leaves the other fields alone, so the radius is the only
// possible fault.
void MakeSphere(Collider& collider, float radius) {
  collider.shape = ColliderShape::Sphere;
  collider.radius = radius;
}

void MakeCapsule(Collider& collider, float radius, float height, int axis) {
  collider.shape = ColliderShape::Capsule;
  collider.radius = radius;
  collider.height = height;
  collider.axis = axis;
}

// The position case sets only x to NaN, yet the message shows NaN in all three world coordinates.
// The parent case asks just for the end of the message.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadColliderTest,
    ::testing::Values(
        BadCase{"flat box", [](Object&, Collider& c) { c.size = {1, 0, 1}; },
                [](Object&, Collider& c) { c.size = {1, 1, 1}; }, "size (1, 0, 1) must be positive"},
        BadCase{"negative radius", [](Object&, Collider& c) { MakeSphere(c, -1); },
                [](Object&, Collider& c) { c.radius = 1; }, "radius -1 must be positive"},
        BadCase{"capsule without height", [](Object&, Collider& c) { MakeCapsule(c, 0.5f, 0, 1); },
                [](Object&, Collider& c) { c.height = 2; }, "height 0 must be positive"},
        BadCase{"capsule axis", [](Object&, Collider& c) { MakeCapsule(c, 0.5f, 2, 3); },
                [](Object&, Collider& c) { c.axis = 2; }, "axis 3 must be 0 (x), 1 (y) or 2 (z)"},
        BadCase{"position", [](Object& o, Collider&) { o.SetLocalPosition({NAN, 0, 5}); },
                [](Object& o, Collider&) { o.SetLocalPosition({0, 0, 5}); }, "position (nan, nan, nan) is not finite"},
        BadCase{"parent position", [](Object& o, Collider&) { o.Parent()->SetPosition({0, INFINITY, 0}); },
                [](Object& o, Collider&) { o.Parent()->SetPosition({0, 0, 0}); }, "is not finite"},
        BadCase{"zero scale", [](Object& o, Collider&) { o.SetLocalScale({1, 1, 0}); },
                [](Object& o, Collider&) { o.SetLocalScale({1, 1, 1}); }, "scale (1, 1, 0) leaves it no volume"}),
    CaseName());

TEST(ColliderRules, LevelCheckerNamesTheBadField) {
  const TypeInfo* type = Registry::Find("Collider");
  ASSERT_NE(type, nullptr);
  Collider collider;
  collider.shape = ColliderShape::Capsule;
  collider.radius = 0;
  collider.axis = -1;
  RuleReport report;
  for (const auto& rule : type->rules) rule(collider, report);
  // Radius 0 and axis -1 are the two faults; the untouched height must pass. Axis is reported
  // before radius, although radius comes first among the registered fields.
  ASSERT_EQ(report.Problems().size(), 2u);
  EXPECT_EQ(report.Problems()[0].field, "axis");
  EXPECT_EQ(report.Problems()[1].field, "radius");
}

TEST(PhysicsRegistry, TypesAndFieldsCarryTheirLevelFileNames) {
  // Vectors compare by order as well as content, so adding, renaming or moving a registered field
  // means changing this list too.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Collider", {"shape", "center", "size", "radius", "height", "axis", "isTrigger", "enabled"}},
      {"RigidBody", {"mass", "isKinematic", "useGravity"}},
      {"Camera", {"fieldOfView", "designAspect", "near", "far", "backgroundColor", "skyColor", "fogDistance"}}};
  for (const auto& [typeName, fieldNames] : expected) {
    const TypeInfo* type = Registry::Find(typeName);
    ASSERT_NE(type, nullptr) << typeName;
    std::vector<std::string> names;
    for (const FieldInfo& field : type->fields) names.push_back(field.name);
    EXPECT_EQ(names, fieldNames) << typeName;
  }
  EXPECT_EQ(FieldTypeOf<ColliderShape>().enumNames, (std::vector<std::string>{"box", "sphere", "capsule"}));
}

}  // namespace
}  // namespace Waystrike::Testing
