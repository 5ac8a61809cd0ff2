// What a click in the editor's view strikes, and where a drag of the gizmo puts the selection:
// the nearest renderer, collider (a trigger too) or waypoint ball along the ray, switched-off
// objects passed by; moves along the held axis snapped to the grid, turns in whole steps.
#include <gtest/gtest.h>

#include "core/WSKWaypoint.hpp"
#include "editor/view/Gizmo.hpp"
#include "editor/view/ScenePicking.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Renderer.hpp"

namespace Waystrike::Editor {
namespace {

using namespace Engine;

class EditorPickingTest : public ::testing::Test {
 protected:
  EditorPickingTest() {
    world.SetScreenSize({640, 400});
    eye = &world.CreateObject("Eye").AddComponent<Camera>();
  }
  Object& Place(const std::string& name, Vector3 position) {
    Object& object = world.CreateObject(name);
    object.SetPosition(position);
    return object;
  }
  std::string Struck(Ray ray) const {
    const std::optional<Pick> pick = PickObject(world, ray);
    return pick ? pick->object->Name() : "";
  }
  World world;
  Camera* eye;
};

TEST_F(EditorPickingTest, TheNearestRendererColliderOrWaypointAlongTheRayIsStruck) {
  Place("Far", {0, 0, 20}).AddComponent<Renderer>();
  Object& trigger = Place("Trigger", {0, 0, 12});
  Collider& area = trigger.AddComponent<Collider>();
  area.shape = ColliderShape::Sphere;
  area.isTrigger = true;
  Place("Stop", {3, 0, 8}).AddComponent<WSKWaypoint>();
  Object& off = Place("Off", {0, 0, 5});
  off.AddComponent<Renderer>();
  off.SetActive(false);
  Object& parent = Place("Parent", {-3, 0, 10});
  Place("Child", {0, 0, 0}).SetParent(&parent, false);
  parent.Children().front()->AddComponent<Renderer>();

  const struct {
    Ray ray;
    std::string struck;
  } cases[] = {
      {{{0, 0, 0}, {0, 0, 1}}, "Trigger"},                      // before the renderer behind it; not the switched-off one
      {{{3, 0, 0}, {0, 0, 1}}, "Stop"},                         // a waypoint's ball
      {{{-3, 0, 0}, {0, 0, 1}}, "Child"},                       // the child itself: the view maps it to its file entry
      {{{0, 5, 0}, {0, 0, 1}}, ""},                             // above everything
      {{{0, 0, 30}, {0, 0, -1}}, "Far"},                        // from the other side
  };
  for (const auto& each : cases) EXPECT_EQ(Struck(each.ray), each.struck) << each.ray.origin.x << "," << each.ray.origin.z;
}

TEST_F(EditorPickingTest, TheGroundIsTheSolidSurfaceBelowLeavingOutTriggersAndTheObjectItself) {
  Object& floor = Place("Floor", {0, -0.5f, 0});
  floor.SetLocalScale({10, 1, 10});
  floor.AddComponent<Collider>();
  Object& trigger = Place("Trigger", {0, 2, 0});
  trigger.AddComponent<Collider>().isTrigger = true;
  Object& crate = Place("Crate", {0, 4, 0});
  crate.AddComponent<Renderer>();
  const std::optional<Vector3> ground = GroundBelow(world, crate.Position(), &crate);
  ASSERT_TRUE(ground.has_value());
  EXPECT_NEAR(ground->y, 0, 1e-4f);
  EXPECT_FALSE(GroundBelow(world, {50, 4, 0}, nullptr).has_value());
  const Bounds box = BoundsOf(crate);
  EXPECT_NEAR(box.min.y, 3.5f, 1e-4f);
  EXPECT_NEAR(box.max.y, 4.5f, 1e-4f);
}

TEST_F(EditorPickingTest, AGizmoDragMovesAlongItsAxisOnTheGridAndTurnsInWholeSteps) {
  const Vector3 origin{0, 0, 10};
  const Vector3 centre = eye->WorldToScreenPoint(origin);
  const Vector3 tip = eye->WorldToScreenPoint(origin + Vector3(1.5f * 0.22f * 10, 0, 0));
  Gizmo gizmo;
  // Off every handle nothing is held.
  EXPECT_FALSE(gizmo.Begin(*eye, origin, Vector2(centre) + Vector2(0, -80)));
  const Vector2 onArrow = Vector2(centre) + Vector2(30, 0);
  ASSERT_TRUE(gizmo.Begin(*eye, origin, onArrow));
  // The pointer's ray crosses the x axis where the pixel shows it; 0.5 units a grid step.
  const Vector3 moved = gizmo.MovedTo(*eye, Vector2(tip), 0.5f);
  EXPECT_FLOAT_EQ(moved.y, 0);
  EXPECT_FLOAT_EQ(moved.z, 10);
  EXPECT_FLOAT_EQ(std::fmod(moved.x, 0.5f), 0);
  EXPECT_GT(moved.x, 0.9f);
  EXPECT_FLOAT_EQ(gizmo.MovedTo(*eye, onArrow, 0.5f).x, 0);  // back where the drag began
  gizmo.End();

  gizmo.SetMode(GizmoMode::Rotate);
  // The ring about z faces the camera; from its upper right a quarter round to its lower right,
  // a little past: the turn is a whole number of 15° steps, a quarter.
  const float r = 0.22f * 10 * std::sqrt(0.5f);
  ASSERT_TRUE(gizmo.Begin(*eye, origin, Vector2(eye->WorldToScreenPoint(origin + Vector3(r, r, 0)))));
  const Quaternion turn = gizmo.Turn(*eye, Vector2(eye->WorldToScreenPoint(origin + Vector3(r * 0.9f, -r * 1.1f, 0))), 15);
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(glm::axis(turn), Vector3(0, 0, 1))), 1, 1e-4f);
}

}  // namespace
}  // namespace Waystrike::Editor
