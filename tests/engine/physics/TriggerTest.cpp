// Trigger enters: once per pair of colliders as they begin to overlap, to both objects, never
// while they stay inside, and again after they part or one of them goes away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace Waystrike::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Checks which trigger enters are delivered, to whom and in what order. The fixture holds a
// trigger box reaching from -1 to 1 on each axis and a solid sphere of radius 0.5 that starts well
// outside it, both recording into the shared list. Tests move the sphere, step physics and compare
// the list. Moving alone reports nothing: enters arrive during a step, so each position that
// matters needs a step of its own.
class TriggerTest : public PhysicsWorld {
 protected:
  TriggerTest() {
    Record(MakeBox("Area", {0, 0, 0}, {2, 2, 2}, true));
    Record(visitor);
  }
  Object& visitor = MakeSphere("Visitor", {0, 0, 10}, 0.5f);
};

TEST_F(TriggerTest, ReportsOneEnterToEachSideWhenTheyBeginToOverlap) {
  StepPhysics();
  EXPECT_THAT(enters, IsEmpty()) << "apart";
  visitor.SetPosition({0, 0, 1.4f});
  StepPhysics();
  // At z = 1.4 the sphere reaches in to 0.9, past the face at 1. ElementsAre also pins the order:
  // the trigger's object hears of it first.
  EXPECT_THAT(enters, ElementsAre("Area<-Visitor", "Visitor<-Area"));
}

TEST_F(TriggerTest, ReportsNothingWhileStayingInside) {
  visitor.SetPosition({0, 0, 1.4f});
  StepPhysics();
  // Drops the two notes of the first enter, so that what is left could only come from moves
  // inside.
  enters.clear();
  for (float z : {1.0f, 0.0f, -0.5f}) {
    visitor.SetPosition({0, 0, z});
    StepPhysics();
  }
  EXPECT_THAT(enters, IsEmpty());
}

TEST_F(TriggerTest, ReportsAgainAfterLeavingAndComingBack) {
  visitor.SetPosition({0, 0, 0});
  StepPhysics();
  visitor.SetPosition({0, 0, 5});
  StepPhysics();
  visitor.SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_THAT(enters, ElementsAre("Area<-Visitor", "Visitor<-Area", "Area<-Visitor", "Visitor<-Area"));
}

TEST_F(TriggerTest, ColliderThatWentAwayIsForgottenAndEntersAgainOnReturn) {
  visitor.SetPosition({0, 0, 0});
  StepPhysics();
  visitor.SetActive(false);
  StepPhysics();
  visitor.SetActive(true);
  StepPhysics();
  EXPECT_THAT(enters, ElementsAre("Area<-Visitor", "Visitor<-Area", "Area<-Visitor", "Visitor<-Area"));
}

TEST_F(TriggerTest, ObjectWithTwoCollidersEntersOncePerCollider) {
  AddBox(visitor, {0, 0, 1}, {0.5f, 0.5f, 0.5f});
  // The sphere now spans z from -2 to -1 and just touches the face of the area, which the test
  // expects to count; the added box spans -0.75 to -0.25, well inside. The visitor hears of the
  // area twice, once for each of its own colliders.
  visitor.SetPosition({0, 0, -1.5f});
  StepPhysics();
  EXPECT_THAT(enters, UnorderedElementsAre("Area<-Visitor", "Area<-Visitor#1", "Visitor<-Area", "Visitor<-Area"));
}

TEST_F(TriggerTest, TwoTriggersMeetOnce) {
  // The sphere reaches in to z = 0.7. Both sides are triggers, yet each object must get one note,
  // not one for each trigger of the pair.
  Object& other = MakeSphere("Other", {0, 0, 1.2f}, 0.5f, true);
  Record(other);
  StepPhysics();
  EXPECT_THAT(enters, UnorderedElementsAre("Area<-Other", "Other<-Area"));
}

TEST_F(TriggerTest, SolidCollidersDoNotReportEachOther) {
  // The wall spans z from 8.5 to 11.5 and so encloses the visitor at 10: they do overlap, but
  // neither is a trigger.
  Object& wall = MakeBox("Wall", {0, 0, 10}, {3, 3, 3});
  Record(wall);
  StepPhysics();
  EXPECT_THAT(enters, IsEmpty());
}

TEST_F(TriggerTest, DisabledTriggerReportsNothing) {
  world.FindByPath("Area")->GetComponent<Collider>()->SetEnabled(false);
  visitor.SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_THAT(enters, IsEmpty());
}

/// Switches off the object of whatever enters its own object's trigger.
class Bouncer : public Component {
  WAYSTRIKE_COMPONENT(Bouncer, Component);

 public:
  void OnTriggerEnter(Collider& other) override { other.GetObject().SetActive(false); }
};
void Bouncer::Describe(TypeBuilder<Bouncer>&) {}
WAYSTRIKE_REGISTER(Bouncer)

TEST_F(TriggerTest, EntersOfAColliderSwitchedOffByAnEarlierHookAreDropped) {
  // Added after the area's recorder. The area's hooks run first, so the visitor is already
  // switched off when its own turn comes.
  world.FindByPath("Area")->AddComponent<Bouncer>();
  visitor.SetPosition({0, 0, 0});
  StepPhysics();
  EXPECT_THAT(enters, ElementsAre("Area<-Visitor")) << "the visitor left before its own hook";
  EXPECT_FALSE(visitor.ActiveInHierarchy());
}

TEST_F(TriggerTest, EntersComeAfterTheFrameFixedStep) {
  visitor.SetPosition({0, 0, 0});
  EXPECT_THAT(enters, IsEmpty());
  world.Step(World::kFixedStep);
  EXPECT_THAT(enters, ElementsAre("Area<-Visitor", "Visitor<-Area"));
}

}  // namespace
}  // namespace Waystrike::Testing
