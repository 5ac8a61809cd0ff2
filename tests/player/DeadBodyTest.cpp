// Player 1's body at death: pushed over, it falls and is then held, on a floor where it comes to
// rest, over nothing once its fall has lasted the longest time; it never rolls or falls on.
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "player/DeadBody.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

struct FallCase {
  const char* name;
  bool floor;        // a small floor under the player, its top at height 0
  float heldBefore;  // seconds after death by which the body is held
  float lowest;      // the held body's least height
  float highest;     // and its greatest
};

class DeadBodyTest : public ::testing::TestWithParam<FallCase> {
 protected:
  /// The demo's player: a disabled capsule at eye height and a kinematic body.
  RigidBody& PlacePlayer() {
    Object& self = scene.player.GetObject();
    self.SetPosition({0, 1.6f, 0});
    auto& collider = self.AddComponent<Collider>();
    collider.shape = ColliderShape::Capsule;
    collider.radius = 0.4f;
    collider.height = 1.8f;
    collider.SetEnabled(false);
    auto& body = self.AddComponent<RigidBody>();
    body.isKinematic = true;
    return body;
  }

  void PlaceFloor() {
    Object& floor = scene.Stage("Floor");
    floor.SetPosition({0, -0.1f, 0});
    floor.AddComponent<Collider>().size = {6, 0.2f, 6};
  }

  GameScene scene;
};

TEST_P(DeadBodyTest, TheFallenBodyIsHeldWhereItEnded) {
  const FallCase& fall = GetParam();
  RigidBody& body = PlacePlayer();
  if (fall.floor) PlaceFloor();
  scene.Frames(1);
  scene.player.Die();
  scene.Frames(2);
  EXPECT_FALSE(body.isKinematic) << "death still pushes the body over";

  const int held = scene.FramesUntil([&] { return body.isKinematic; }, 600);
  ASSERT_NE(held, -1) << "the body is held within 10 s";
  EXPECT_LT(held * GameScene::kFrame, fall.heldBefore);
  const Vector3 rest = body.GetObject().Position();
  EXPECT_GE(rest.y, fall.lowest);
  EXPECT_LE(rest.y, fall.highest);

  scene.Frames(1800);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_EQ(body.GetObject().Position(), rest) << "30 s on, it has not moved";
}

INSTANTIATE_TEST_SUITE_P(
    Falls, DeadBodyTest,
    ::testing::Values(FallCase{"OnAFloorItLiesWhereItCameToRest", true, 4, 0.3f, 1},
                      FallCase{"OverNothingItIsHeldAfterTheLongestFall", false, DeadBody::kLongestFall + 0.1f,
                               -200, -50}),
    CaseName());

}  // namespace
}  // namespace Waystrike::Testing
