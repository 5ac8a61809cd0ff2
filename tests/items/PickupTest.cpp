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

TEST(PickupTest, APickupInAnItemSlotIsReachedAsAnInventoryItem) {
  GameScene scene;
  WSKPickup& grenade = scene.AddPickup("Grenade", {0, 0, 3});
  grenade.itemIcon = MakeSprite("GrenadeIcon", 8, 8);
  grenade.healthPickup = 3;
  grenade.throwablePickup = &scene.world.CreateTemplate("Thrown");
  scene.player.items = {&grenade, nullptr};
  scene.Begin();

  const InventoryItem* item = InventoryItem::In(scene.player.items[0]);
  ASSERT_EQ(item, &grenade);
  EXPECT_EQ(item->ItemIcon(), grenade.itemIcon);
  EXPECT_EQ(item->HealthPickup(), 3);
  EXPECT_EQ(item->ThrowablePickup(), grenade.throwablePickup.Get());
  EXPECT_EQ(InventoryItem::In(scene.player.items[1]), nullptr) << "an empty slot";
  scene.world.Destroy(grenade.GetObject());
  scene.Frames(1);
  EXPECT_EQ(InventoryItem::In(scene.player.items[0]), nullptr) << "a slot whose pickup is gone";
}

}  // namespace
}  // namespace Waystrike::Testing
