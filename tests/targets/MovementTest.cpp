// Enemy movement: path walks in order with pauses, fliers inside their box, a walk cut short by
// a death, and the marks both draw in the editor.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Marks.hpp"
#include "targets/WSKEnemyPath.hpp"
#include "targets/WSKFlier.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Three points form a right-angled path, and the walker starts on the first of them, so its first
// walk leads to the second.
class PathTest : public ::testing::Test {
 protected:
  PathTest() {
    walker.SetPosition({0, 0, 0});
    for (const Vector3 place : {Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(5, 0, 5)}) {
      // The list's size before the point is added serves as its number: Point0, Point1, Point2.
      Object& point = scene.Stage("Point" + std::to_string(path.pathPoints.size()));
      point.SetPosition(place);
      path.pathPoints.emplace_back(&point);
    }
  }
  Vector3 Point(int k) const { return path.pathPoints[k]->Position(); }

  GameScene scene;
  Object& walker = scene.Stage("Walker");
  WSKEnemyPath& path = walker.AddComponent<WSKEnemyPath>();
};

TEST_F(PathTest, APathABCIsWalkedBCAWithAPauseAtEachPoint) {
  std::vector<int> walks;
  std::vector<float> pauses;
  int stoppedAt = 0;
  scene.Begin();
  // Gives up after 20 seconds of game time, so a walker that never moves fails the test instead of
  // hanging it.
  for (int frame = 1; frame <= 60 * 20 && walks.size() < 5; ++frame) {
    // Read before the frame and compared after it: the change of isMoving marks the frame on which
    // a walk starts or ends.
    const bool wasMoving = path.isMoving;
    scene.Frames(1);
    if (!wasMoving && path.isMoving) {
      walks.push_back(path.currentPathPoint);
      // The first walk has no stop before it, so it records no pause. A stop at frame 100 and a
      // start at frame 250 give 150 frames, or 2.5 seconds.
      if (stoppedAt > 0) pauses.push_back(static_cast<float>(frame - stoppedAt) * GameScene::kFrame);
      // It faces the point from where the walk began.
      const Vector3 toPoint = glm::normalize(Point(path.currentPathPoint) - walker.Position());
      // The tolerance is loose because the walker may already have moved in this frame.
      EXPECT_LT(glm::distance(walker.Forward(), toPoint), 0.2f);
    }
    if (wasMoving && !path.isMoving) {
      stoppedAt = frame;
      // A walk counts as arrived within half a unit, so the walker need not stand exactly on the
      // point.
      EXPECT_LE(glm::distance(walker.Position(), Point(path.currentPathPoint)), 0.5f);
    }
  }
  EXPECT_EQ(walks, (std::vector<int>{1, 2, 0, 1, 2}));
  // Without this check an empty list would pass the loop below unseen.
  ASSERT_FALSE(pauses.empty());
  for (float pause : pauses) {
    // The bounds are the default delay of 2 to 4 seconds, widened because starts and stops are
    // only seen at whole frames.
    EXPECT_GE(pause, 2 - GameScene::kFrame);
    EXPECT_LE(pause, 4 + 2 * GameScene::kFrame);
  }
}

TEST_F(PathTest, ASinglePointIsWalkedToOnceAndThenReachedAtOnce) {
  // Dropping the last point and then the first leaves only the one at (5, 0, 0), now at index 0.
  path.pathPoints.resize(2);
  path.pathPoints.erase(path.pathPoints.begin());
  path.moveDelayRange = {0.5f, 0.5f};
  scene.Frames(60);
  EXPECT_EQ(path.currentPathPoint, 0);
  EXPECT_LE(glm::distance(walker.Position(), Vector3(5, 0, 0)), 0.5f);
  const Vector3 stood = walker.Position();
  // Two seconds hold several of the half-second pauses, so further walks to the same point do
  // begin. Each must end without a step, though the walker may stand up to half a unit away.
  scene.Frames(120);
  EXPECT_EQ(walker.Position(), stood) << "later walks end where it stands";
  EXPECT_FALSE(path.isMoving);
}

TEST_F(PathTest, TheEditorDrawsThePathClosedAndALineToItsStart) {
  walker.SetPosition({0, 0, -2});
  Marks marks;
  path.OnDrawMarks(marks);
  std::vector<std::pair<Color, Vector3>> lines;
  for (const Marks::Mark& mark : marks.All()) {
    ASSERT_EQ(mark.shape, Marks::Shape::Line);
    lines.emplace_back(mark.color, mark.to);
  }
  // Only colours and end points are compared: the path from point 0 to 1, 2 and back to 0, then
  // the white line to the start.
  const std::vector<std::pair<Color, Vector3>> expected{{MarkColors::kMagenta, Point(1)},
                                                         {MarkColors::kMagenta, Point(2)},
                                                         {MarkColors::kMagenta, Point(0)},
                                                         {MarkColors::kWhite, Point(0)}};
  EXPECT_EQ(lines, expected);

  path.loopPath = false;
  Marks open;
  path.OnDrawMarks(open);
  // Two path lines and the white one remain.
  EXPECT_EQ(open.All().size(), 3u) << "no line back to the first point";
}

// ---------------------------------------------------------------- fliers

class FlierTest : public ::testing::Test {
 protected:
  // Far out along z: a flight that turned about the scene's origin would bulge out of a box
  // that is thin along that direction.
  FlierTest() { bird.SetPosition({0, 0, 50}); }

  GameScene scene;
  Object& bird = scene.Stage("Bird");
  WSKFlier& flier = bird.AddComponent<WSKFlier>();
};

TEST_F(FlierTest, NeverLeavesItsBox) {
  // Given as an offset from the bird; the first frame turns it into the world position (0, 0, 50)
  // + (0, 1, 0) = (0, 1, 50).
  flier.flyingAreaCenter = {0, 1, 0};
  flier.flyingAreaSize = {20, 20, 0.5f};
  // Short pauses fit many flights into the minute watched below.
  flier.moveDelayRange = {0.1f, 0.3f};
  const Vector3 centre(0, 1, 50);
  const Vector3 half(10, 10, 0.25f);
  scene.Frames(1);
  EXPECT_EQ(flier.flyingAreaCenter, centre) << "the centre is placed around the starting position";
  scene.Frames(60);  // the first flight takes it to the centre
  // Each bound starts at the opposite corner, so the first position inside the box replaces both.
  Vector3 lowest = centre + half;
  Vector3 highest = centre - half;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    scene.Frames(1);
    const Vector3 at = bird.Position();
    // An assertion, so the test stops at the first frame outside the box instead of reporting
    // thousands.
    ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(at - centre), half + 1e-4f))) << "frame " << frame;
    lowest = glm::min(lowest, at);
    highest = glm::max(highest, at);
  }
  // A bird hovering at the centre would pass the box check, so it must also cover some distance.
  EXPECT_GT(highest.x - lowest.x, 2) << "it does fly about";
}

TEST_F(FlierTest, TheEditorDrawsItsBoxAroundWhereItWillFly) {
  flier.flyingAreaCenter = {0, 1, 0};
  Marks before;
  flier.OnDrawMarks(before);
  ASSERT_EQ(before.All().size(), 2u);
  EXPECT_EQ(before.All()[0].shape, Marks::Shape::WireBox);
  EXPECT_EQ(before.All()[0].color, MarkColors::kMagenta);
  // Before the first frame the centre is still an offset, so drawing has to add the bird's
  // position.
  EXPECT_EQ(before.All()[0].from, Vector3(0, 1, 50));
  // For a box, `to` holds its extent, not an end point.
  EXPECT_EQ(before.All()[0].to, Vector3(2, 2, 2));
  EXPECT_EQ(before.All()[1].color, MarkColors::kWhite);

  scene.Frames(1);
  // A box drawn around the bird's present place would now be at (0, 1, 0).
  bird.SetPosition({0, 0, 0});
  Marks running;
  flier.OnDrawMarks(running);
  EXPECT_EQ(running.All()[0].from, Vector3(0, 1, 50)) << "while running, around the stored world centre";
}

// ---------------------------------------------------------------- a walk cut short

struct CutShortCase {
  const char* name;
  bool flies;
};

class CutShortTest : public ::testing::Test, public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShortTest, AnEnemyKilledMidMoveMovesAgainOnceRespawned) {
  GameScene scene;
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 10});
  scene.AddWaypoint("wp0", {0, 0, 0}).enemies = {{&enemy, 0}};
  Object& far = scene.Stage("Far");
  far.SetPosition({0, 0, 40});
  // Points at the chosen mover's own flag, so the steps after the branch serve both kinds.
  bool* moving = nullptr;
  if (GetParam().flies) {
    auto& flier = enemy.GetObject().AddComponent<WSKFlier>();
    flier.flyingAreaCenter = {15, 0, 0};  // a long first flight to the centre
    flier.moveSpeed = 0.5f;
    flier.moveDelayRange = {1, 1};
    moving = &flier.isMoving;
  } else {
    auto& path = enemy.GetObject().AddComponent<WSKEnemyPath>();
    // The same far point twice: whichever index comes next, the walk leads 30 units away and is
    // still under way when the enemy is killed.
    path.pathPoints = {&far, &far};
    path.moveSpeed = 1;
    path.moveDelayRange = {1, 1};
    moving = &path.isMoving;
  }
  scene.Frames(30);
  // The death must fall in the middle of a move, or the test would prove nothing.
  ASSERT_TRUE(*moving);
  enemy.ChangeHealth(-10);
  // The controller runs the routine, since the enemy itself is dead at this point.
  scene.controller.StartRoutine(scene.controller.Route().SpawnEnemy(&enemy, 0));
  scene.Frames(1);
  ASSERT_TRUE(enemy.GetObject().ActiveSelf());
  const Vector3 back = enemy.GetObject().Position();
  // Five seconds leave ample time for the one-second delay and a new move.
  scene.Frames(60 * 5);
  // Measured by distance, because isMoving could still be set from the move that the death cut
  // short.
  EXPECT_GT(glm::distance(enemy.GetObject().Position(), back), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Movers, CutShortTest, ::testing::Values(CutShortCase{"Walker", false}, CutShortCase{"Flier", true}),
                         CaseName());

}  // namespace
}  // namespace Waystrike::Testing
