// Pickups: hidden at load unless they lie in the level from the start, facing the camera, what
// the pick-up ray reaches, and what a picked weapon, item or full inventory gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Message.hpp"
#include "interface/Messages.hpp"
#include "tests/items/ItemScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// How many copies of `name` lie in the scene.
int CopiesOf(const World& world, const std::string& name) {
  // Looks at root objects alone and needs the exact name, so a copy placed under a parent is not
  // counted.
  const auto& roots = world.Roots();
  return static_cast<int>(
      std::count_if(roots.begin(), roots.end(), [&](const Object* root) { return root->Name() == name + "(Clone)"; }));
}

/// A pickup lying ahead of the player from the start, with a ball collider.
WSKPickup& AddShownItem(ItemScene& scene, const std::string& name, Vector3 position) {
  WSKPickup& item = scene.AddItem(name, position);
  // Has to be set before the scene's first frame: a pickup without it is switched off when it is
  // created, and the pick-up ray would then have nothing to hit.
  item.isSpawned = true;
  item.GetObject().AddComponent<Collider>().shape = ColliderShape::Sphere;
  return item;
}

/// What the pick-up ray sends: "Pickup" with the picking player.
void Pick(WSKPickup& pickup, WSKPlayer& player) {
  // Goes straight to the pickup, past the controller's `PickUpItem` with its ray and its checks
  // for pause and death. Tests of what a pickup gives therefore depend on neither aim nor
  // controller.
  SendMessage(pickup.GetObject(), Messages::Pickup, &player);
}

// ---------------------------------------------------------------- set-up

TEST(PickupTest, OnlyAPickupLyingThereFromTheStartStaysOnAtLoad) {
  GameScene scene;
  WSKPickup& waiting = scene.AddPickup("Waiting", {0, 0, 3});
  WSKPickup& lying = scene.AddPickup("Lying", {1, 0, 3});
  // Set before `Begin`, since the flag is read as the level starts.
  lying.isSpawned = true;
  scene.Begin();
  EXPECT_FALSE(waiting.GetObject().ActiveSelf());
  EXPECT_TRUE(lying.GetObject().ActiveSelf());
  waiting.GetObject().SetActive(true);
  scene.Frames(1);
  EXPECT_TRUE(waiting.GetObject().ActiveSelf()) << "the hiding happens only when it is created";
}

// The camera stands along +x from the pickup, so the pickup's forward must turn to (1, 0, 0). A
// dot product above 0.9999 allows less than one degree of error.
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

// `InventoryItem::In` gives the item behind a slot, here the pickup itself seen through the
// inventory's interface. It gives null both for a slot that was never filled and for one whose
// pickup has been destroyed, so callers need a single check.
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

// ---------------------------------------------------------------- the pick-up ray

struct RayCase {
  const char* name;
  // With the ray ending at 0.3 + 1000 = 1000.3, what counts is the ball's near side. At 1000.7
  // that is 1000.2 and is hit; at 1000.9 it is 1000.4 and is missed.
  float distance;        ///< of the pickup's centre ahead of the camera; its ball has radius 0.5
  bool colliderOnChild;  ///< the ball sits on a child without the pickup component
  bool picked;
};

// GoogleTest finds this by overload and prints the case's name instead of the struct's raw bytes.
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class PickUpRayTest : public ::testing::TestWithParam<RayCase> {};

// The button stays down for 30 frames, so a pickup that acted on every frame would show up as a
// second filled slot, a score above 50 or more than one sparkle.
TEST_P(PickUpRayTest, HoldingShootOverAPickupPicksItOnce) {
  const RayCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots("__");
  WSKPickup& medkit = scene.AddItem("M", {0, 0, c.distance});
  medkit.isSpawned = true;
  medkit.bonus = 50;
  medkit.pickupEffect = &scene.world.CreateTemplate("Sparkle");
  // In the child case the ray still hits a ball, but on an object without the pickup component.
  // The hit is not passed up to the parent, so nothing is picked.
  Object& ball = c.colliderOnChild ? scene.Stage("Ball", &medkit.GetObject()) : medkit.GetObject();
  ball.AddComponent<Collider>().shape = ColliderShape::Sphere;
  scene.Frames(1);

  scene.world.GetInput().PressButton("Fire1");
  scene.Frames(30);
  EXPECT_EQ(scene.Slots(), c.picked ? "M_" : "__");
  EXPECT_EQ(medkit.isPickedup, c.picked);
  EXPECT_EQ(medkit.GetObject().ActiveSelf(), !c.picked);
  EXPECT_EQ(scene.player.score, c.picked ? 50 : 0);
  EXPECT_EQ(CopiesOf(scene.world, "Sparkle"), c.picked ? 1 : 0);
}

// The ray starts on the camera's near plane, 0.3 units ahead, and reaches 1000 units.
INSTANTIATE_TEST_SUITE_P(Pickups, PickUpRayTest,
                         ::testing::Values(RayCase{"Ahead", 10, false, true},
                                           RayCase{"AtTheEndOfTheRay", 1000.7f, false, true},
                                           RayCase{"JustBeyondTheRay", 1000.9f, false, false},
                                           RayCase{"ColliderOnAChildWithoutThePickup", 10, true, false}),
                         CaseName());

// The same medkit serves all three attempts. The last one succeeds from the same place, which
// proves that the ray reached it and that the earlier refusals came from the pause and the death
// alone.
TEST(PickupTest, NothingIsPickedWhilePausedOrByADeadPlayer) {
  ItemScene scene;
  scene.FillSlots("_");
  WSKPickup& medkit = AddShownItem(scene, "M", {0, 0, 5});
  scene.Frames(1);
  scene.controller.Pause(true);
  scene.controller.PickUpItem(&scene.player);
  EXPECT_FALSE(medkit.isPickedup) << "paused";
  // The pause is lifted before the player is marked dead, so that death is the one reason left for
  // the second refusal.
  scene.controller.Unpause();
  scene.player.isDead = true;
  scene.controller.PickUpItem(&scene.player);
  EXPECT_FALSE(medkit.isPickedup) << "dead";
  scene.player.isDead = false;
  scene.controller.PickUpItem(&scene.player);
  EXPECT_TRUE(medkit.isPickedup);
}

// Switching the object on again does not undo the pick. Holding the button over it for ten frames
// must leave one filled slot, one bonus of 50 and one effect.
TEST(PickupTest, APickedPickupSwitchedOnAgainShowsButNeverActsAgain) {
  ItemScene scene;
  scene.FillSlots("__");
  WSKPickup& medkit = AddShownItem(scene, "M", {0, 0, 5});
  medkit.bonus = 50;
  medkit.pickupEffect = &scene.world.CreateTemplate("Sparkle");
  scene.Frames(1);
  scene.controller.PickUpItem(&scene.player);
  medkit.GetObject().SetActive(true);
  scene.world.GetInput().PressButton("Fire1");
  scene.Frames(10);
  EXPECT_TRUE(medkit.GetObject().ActiveSelf());
  EXPECT_EQ(scene.Slots(), "M_");
  EXPECT_EQ(scene.player.score, 50);
  EXPECT_EQ(CopiesOf(scene.world, "Sparkle"), 1);
}

// ---------------------------------------------------------------- what a pickup gives

TEST(PickupTest, AWeaponItemGivesOnlyTheWeapon) {
  ItemScene scene;
  scene.FillSlots("_");
  WSKWeapon& rifle = scene.AddWeapon("Rifle", 5);
  rifle.ammoIcon = MakeSprite("RifleAmmo", 8, 8);
  scene.player.weapons.push_back(&rifle);
  WSKWeapon& found = scene.AddWeapon("FoundRifle", 5);
  // The found rifle is matched to a slot of the player's by its ammunition icon, so both weapons
  // must share the same sprite. The player's own rifle was added behind one weapon, hence the
  // expected index 1.
  found.ammoIcon = rifle.ammoIcon;
  WSKPickup& crate = AddShownItem(scene, "C", {0, 0, 5});
  crate.weaponPickup = &found;
  // Health and a throwable are set as well to show that a weapon takes precedence: health stays at
  // 5, no grenade is released and the free slot stays empty.
  crate.healthPickup = 4;
  crate.throwablePickup = &scene.world.CreateTemplate("Grenade");
  scene.Frames(1);
  scene.player.health = 5;
  Pick(crate, scene.player);
  EXPECT_EQ(scene.player.weaponIndex, 1) << "the rifle slot is refilled and selected";
  EXPECT_EQ(scene.Slots(), "_");
  EXPECT_EQ(scene.player.health, 5);
  EXPECT_EQ(CopiesOf(scene.world, "Grenade"), 0);
  EXPECT_FALSE(crate.GetObject().ActiveSelf());
}

// The first item takes the single slot and the second finds none. Both still pay their 20, giving
// 40, and the refused one disappears like the other, so it is used up without entering the
// inventory.
TEST(PickupTest, AnItemWithoutEffectsTakesAFreeSlotAndOtherwiseGivesOnlyItsBonus) {
  ItemScene scene;
  scene.FillSlots("_");
  WSKPickup& first = AddShownItem(scene, "A", {0, 0, 5});
  WSKPickup& second = AddShownItem(scene, "B", {1, 0, 5});
  first.bonus = second.bonus = 20;
  scene.Frames(1);
  Pick(first, scene.player);
  Pick(second, scene.player);
  EXPECT_EQ(scene.Slots(), "A");
  EXPECT_EQ(scene.player.score, 40);
  EXPECT_EQ(scene.player.itemIndex, 0) << "the refused item selects again";
  EXPECT_FALSE(second.GetObject().ActiveSelf());
}

// With no free slot the throwable is not lost: a copy is created in the scene's root, at the
// player's position and with the player's rotation, and the slot keeps its old item.
TEST(PickupTest, AThrowableWithAFullInventoryIsReleasedAtThePlayerAtOnce) {
  ItemScene scene;
  scene.FillSlots("G");
  WSKPickup& grenade = AddShownItem(scene, "T", {0, 0, 5});
  grenade.throwablePickup = &scene.world.CreateTemplate("Grenade");
  scene.Frames(1);
  // A place and a turn away from the defaults, so that a copy left at the origin would fail the
  // checks.
  scene.player.GetObject().SetPosition({2, 1, 3});
  scene.player.GetObject().SetEulerAngles({0, 180, 0});
  Pick(grenade, scene.player);
  ASSERT_EQ(CopiesOf(scene.world, "Grenade"), 1);
  const Object& thrown = *scene.world.FindByPath("Grenade(Clone)");
  EXPECT_EQ(thrown.Parent(), nullptr);
  EXPECT_EQ(thrown.Position(), Vector3(2, 1, 3));
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(thrown.Rotation(), scene.player.GetObject().Rotation())), 0.9999f);
  EXPECT_EQ(scene.Slots(), "G");
}

struct ReceiverCase {
  const char* name;
  int picker;  ///< 1 or 2
  // Health of player 1 and player 2 before the pick.
  int health1, health2;
  bool player2Dead;
  // Number of the player whose health must grow, 1 or 2; the other's must stay as it was.
  int receiver;
};

void PrintTo(const ReceiverCase& c, std::ostream* out) { *out << c.name; }

class HealthReceiverTest : public ::testing::TestWithParam<ReceiverCase> {};

// The single slot is already taken, so the medkit's 2 points are applied during the pick instead
// of being stored. Both players are checked, which also catches health given to the wrong one or
// to both.
TEST_P(HealthReceiverTest, AFullInventoryGivesTheHealthAtOnce) {
  const ReceiverCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots("G");
  WSKPlayer& player2 = scene.AddPlayer2();
  WSKPickup& medkit = AddShownItem(scene, "M", {0, 0, 5});
  medkit.healthPickup = 2;
  scene.Frames(1);
  WSKPlayer* players[] = {&scene.player, &player2};
  players[0]->health = c.health1;
  players[1]->health = c.health2;
  player2.isDead = c.player2Dead;
  Pick(medkit, *players[c.picker - 1]);
  EXPECT_EQ(players[0]->health, c.health1 + (c.receiver == 1 ? 2 : 0));
  EXPECT_EQ(players[1]->health, c.health2 + (c.receiver == 2 ? 2 : 0));
}

// When player 1 picks, player 2 gets the health only if alive and strictly weaker: with 8 and 5
// the result is 8 and 7, while 6 and 6 gives player 1 the points. When player 2 picks, player 1
// gets it whichever of them is weaker. The dead player 2 has health 0, so a comparison of health
// alone would choose wrongly.
INSTANTIATE_TEST_SUITE_P(
    Players, HealthReceiverTest,
    ::testing::Values(ReceiverCase{"WeakerPlayer2GetsIt", 1, 8, 5, false, 2},
                      ReceiverCase{"EqualHealthGoesToPlayer1", 1, 6, 6, false, 1},
                      ReceiverCase{"StrongerPlayer2LeavesItToPlayer1", 1, 5, 8, false, 1},
                      ReceiverCase{"Player2PickingGivesPlayer1", 2, 8, 5, false, 1},
                      ReceiverCase{"Player2PickingWhenPlayer1IsWeakerGivesPlayer1", 2, 3, 5, false, 1},
                      ReceiverCase{"ADeadPlayer2IsPassedOver", 1, 8, 0, true, 1}),
    CaseName());

// The choice between the players needs a controller. With its object switched off none is found,
// and the health falls to whoever sent the message: 4 + 3 = 7. The pickup still switches itself
// off.
TEST(PickupTest, WithoutAControllerTheHealthGoesToThePickingPlayer) {
  ItemScene scene;
  scene.controller.GetObject().SetActive(false);
  scene.player.items.clear();  // no slots: the item takes effect at once
  WSKPickup& medkit = AddShownItem(scene, "M", {0, 0, 5});
  medkit.healthPickup = 3;
  scene.Frames(1);
  scene.player.health = 4;
  Pick(medkit, scene.player);
  EXPECT_EQ(scene.player.health, 7);
  EXPECT_FALSE(medkit.GetObject().ActiveSelf());
}

}  // namespace
}  // namespace Waystrike::Testing
