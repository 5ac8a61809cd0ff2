// Editor-time behaviour: value-changed fixes and the marks that draw the route.
#include <gtest/gtest.h>

#include "engine/physics/Camera.hpp"
#include "engine/scene/Marks.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Most of these tests call the editor hooks OnValueChanged and OnDrawMarks directly, without
// stepping a frame, and then read what the hook changed or drew. The camera test instead begins
// the scene and checks what start-up does to the component.
TEST(EditorTest, AWaitingWaypointNeverRemovesItsEnemies) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  waypoint.OnValueChanged();
  EXPECT_EQ(waypoint.removeEnemiesDelay, 0);
  waypoint.removeEnemiesDelay = 3;
  // With waiting off, the authored delay of 3 must survive the hook.
  waypoint.waitForEnemies = false;
  waypoint.OnValueChanged();
  EXPECT_EQ(waypoint.removeEnemiesDelay, 3);
}

TEST(EditorTest, TheControllerShowsTheStartingView) {
  GameScene scene;
  scene.AddWaypoint("wp0", {1, 2, 3}, {0, 45, 0});
  WSKPlayer& player2 = scene.AddPlayer2();
  scene.controller.OnValueChanged();
  // Both players take the position and rotation of the first waypoint, so the editor view matches
  // the start of the game.
  for (WSKPlayer* player : {&scene.player, &player2}) {
    EXPECT_EQ(player->GetObject().Position(), Vector3(1, 2, 3));
    EXPECT_LT(Math::Angle(player->GetObject().Rotation(), Math::FromEuler({0, 45, 0})), 1e-3);
  }
}

TEST(EditorTest, TheWaypointsCameraIsSwitchedOffWhenCreated) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  auto& camera = waypoint.GetObject().AddComponent<Camera>();
  scene.Begin();
  EXPECT_FALSE(camera.Enabled());
}

TEST(EditorTest, LinksAreDrawnInTheirColoursWithAMovingMarker) {
  GameScene scene;
  WSKWaypoint& waypoint = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& next = scene.AddWaypoint("wp1", {0, 0, 10});
  // The null branch here and the null enemy below must be skipped without a line. That leaves
  // four: green to the next waypoint, red to the enemy, blue to the pickup and magenta to the
  // cover, in that order.
  GameScene::Link(waypoint, {&next, nullptr});
  waypoint.enemies = {{&scene.AddEnemy("Enemy", {1, 0, 5}), 0}, {nullptr, 0}};
  waypoint.pickups = {&scene.AddPickup("Medkit", {-1, 0, 5})};
  Object& crate = scene.Stage("Crate");
  waypoint.hidingObject = &crate.AddComponent<WSKHittable>();
  // Puts the marker halfway along the link from z = 0 to z = 10, so at z = 5. Drawing then moves
  // the time on by 0.01.
  waypoint.gizmoTime = 0.5f;

  Marks marks;
  waypoint.OnDrawMarks(marks);
  std::vector<Color> lines;
  const Marks::Mark* sphere = nullptr;
  for (const Marks::Mark& mark : marks.All()) {
    if (mark.shape == Marks::Shape::Line) lines.push_back(mark.color);
    if (mark.shape == Marks::Shape::Sphere) sphere = &mark;
  }
  EXPECT_EQ(lines, (std::vector<Color>{MarkColors::kGreen, MarkColors::kRed, MarkColors::kBlue, MarkColors::kMagenta}));
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->from, Vector3(0, 0, 5));
  EXPECT_FLOAT_EQ(sphere->to.x, 0.3f);
  EXPECT_FLOAT_EQ(waypoint.gizmoTime, 0.51f);

  // 1 plus the step of 0.01 passes 1, so the time returns to 0 rather than keeping the remainder.
  waypoint.gizmoTime = 1;
  Marks again;
  waypoint.OnDrawMarks(again);
  EXPECT_EQ(waypoint.gizmoTime, 0) << "past 1 it starts over";
}

}  // namespace
}  // namespace Waystrike::Testing
