// Pickups as the route uses them: hidden at load unless they lie in the level from the start.
#include <gtest/gtest.h>

#include "engine/physics/Camera.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

TEST(PickupTest, OnlyAPickupLyingThereFromTheStartStaysOnAtLoad) {
  GameScene scene;
  WSKPickup& waiting = scene.AddPickup("Waiting", {0, 0, 3});
  WSKPickup& lying = scene.AddPickup("Lying", {1, 0, 3});
  lying.isSpawned = true;
  scene.Begin();
  EXPECT_FALSE(waiting.GetObject().ActiveSelf());
  EXPECT_TRUE(lying.GetObject().ActiveSelf());
}

TEST(PickupTest, AFlatPickupFacesTheCamera) {
  GameScene scene;
  scene.AddWaypoint("wp0", {0, 0, 0});
  Object& eye = scene.Stage("Eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.SetPosition({5, 0, 0});
  WSKPickup& pickup = scene.AddPickup("Card", {0, 0, 0});
  pickup.isSpawned = true;
  pickup.lookAtCamera = true;
  scene.Frames(2);
  EXPECT_EQ(pickup.gameController.Get(), &scene.controller);
  EXPECT_GT(glm::dot(pickup.GetObject().Forward(), Vector3(1, 0, 0)), 0.9999f);
}

}  // namespace
}  // namespace Waystrike::Testing
