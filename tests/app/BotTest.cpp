// The autoplay bot in a small scene: one enemy ahead of player 1 with a body and a head worth
// three times the bonus. The bot acts only through the input of the frame it is about to step.
#include <gtest/gtest.h>

#include "app/Bot.hpp"
#include "engine/physics/Camera.hpp"
#include "targets/WSKHittable.hpp"
#include "targets/WSKProjectile.hpp"
#include "tests/core/ShotScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;
using App::Bot;

// Sets up a scene with one enemy and lets the bot play it frame by frame, then checks the player's
// counters, health and buttons. In every frame `Act` must come before `Step`, since the bot writes
// the input that the step then reads. `Play` does this for a number of frames; the hiding tests
// write the loop out themselves because they look at the input between frames.
class BotScene : public ShotScene {
 public:
  // `enemy` is a reference, so it has to be bound in the initialiser list, before the body
  // configures it. The range of 50 units reaches the enemy at 10, and the high health leaves a
  // target for the long runs.
  explicit BotScene(int ammo = 8) : enemy(AddEnemy("Grunt", {0, 1, 10})) {
    WSKWeapon& pistol = *player.weapons[0].Get();
    pistol.ammo = ammo;
    pistol.fireRate = 0.2f;
    pistol.hitRange = 50;
    enemy.isSpawned = true;
    enemy.health = 1000;
    Collider& body = enemy.GetObject().AddComponent<Collider>();
    body.size = {1, 2, 1};
    Collider& head = AddBox("Head", {0, 2.3f, 10}, {0.5f, 0.5f, 0.5f}, &enemy.GetObject());
    // The last number is the bonus, 3 for the head against 1 for the body; the aiming test reads
    // it back from `bonusMultiplier`.
    enemy.damageAreas = {{&body, 1, {}, 1}, {&head, 1, {}, 3}};
  }

  /// Steps `frames` frames, the bot setting each one's input first.
  void Play(Bot& bot, int frames) {
    Begin();
    for (int frame = 0; frame < frames; ++frame) {
      bot.Act(world, frameTime);
      world.Step(frameTime);
    }
  }

  WSKEnemy& enemy;
};

TEST(BotTest, ShootsTheDamageAreaWithTheHighestBonus) {
  BotScene scene;
  Bot bot({1, 1.0});
  scene.Play(bot, 90);
  EXPECT_GE(scene.player.hitCount, 3);
  EXPECT_EQ(scene.player.hitCount, scene.player.shotCount) << "a skilled bot misses nothing standing still";
  EXPECT_EQ(scene.enemy.bonusMultiplier, 3) << "the head was struck";
  // The centre of the head box, projected to the screen, where the pointer should have ended up.
  const Vector3 head = Camera::Main(scene.world)->WorldToScreenPoint({0, 2.3f, 10});
  EXPECT_NEAR(scene.player.aimPosition.x, head.x, 6) << "the pointer, with the recoil still on the aim";
  EXPECT_NEAR(scene.player.aimPosition.y, head.y, 6);
}

TEST(BotTest, ReloadsAnEmptyWeaponAndGoesOnShooting) {
  BotScene scene(2);
  Bot bot({1, 1.0});
  scene.Play(bot, 120);
  // Shots 1 and 2 use the first load and 3 and 4 the second, so a fifth needs another reload.
  EXPECT_GT(scene.player.shotCount, 4) << "two loads of two bullets and more";
}

TEST(BotTest, AnUnskilledBotReactsLaterAndMisses) {
  BotScene skilled, clumsy;
  // The first value is the same for both bots, so only the skill differs.
  Bot good({4, 1.0}), bad({4, 0.0});
  skilled.Play(good, 600);
  clumsy.Play(bad, 600);
  EXPECT_LT(clumsy.player.hitCount / clumsy.player.shotCount, skilled.player.hitCount / skilled.player.shotCount);
  EXPECT_LT(clumsy.player.shotCount, skilled.player.shotCount) << "its reaction delay and slow hand cost shots";
}

TEST(BotTest, UsesAHealthItemWhenItsHealthIsLow) {
  BotScene scene;
  // Placed far below the scene and put straight into the first slot, so the bot has no need to
  // collect it.
  WSKPickup& medkit = scene.AddPickup("Medkit", {0, -50, 0});
  medkit.healthPickup = 3;
  scene.player.health = 9;
  scene.player.items = {&medkit, nullptr};
  Bot bot({1, 1.0});
  scene.Play(bot, 30);
  // Fatal, because the second half needs the item unused: it then raises the health from 3 to 6.
  ASSERT_EQ(scene.player.health, 9) << "not low yet: the item is kept";
  scene.player.health = 3;
  scene.Play(bot, 30);
  EXPECT_EQ(scene.player.health, 6);
  EXPECT_FALSE(InventoryItem::In(scene.player.items[0])) << "the slot is empty after use";
}

TEST(BotTest, HoldsTheHideButtonWhileAProjectileIsAboutToArrive) {
  BotScene scene;
  Object& cover = scene.Stage("Cover");
  cover.SetPosition({1, 0, 1});
  scene.controller.currentWaypoint->hidingObject = &cover.AddComponent<WSKHittable>();
  Object& spit = scene.Stage("Spit");
  spit.SetPosition({0, 0, 6});
  // The half turn points the forward axis back from z 6 towards lower z. `Start` draws the speed
  // from {5, 5}, so it flies at exactly 5 units per second.
  spit.SetEulerAngles({0, 180, 0});
  WSKProjectile& projectile = spit.AddComponent<WSKProjectile>();
  projectile.speedRange = {5, 5};
  projectile.hitArea = 0.5f;
  // The player's object as target is what makes this an enemy projectile.
  projectile.currentTarget = &scene.player.GetObject();
  Bot bot({1, 1.0});
  bool hid = false;
  scene.Begin();
  for (int frame = 0; frame < 60 && !hid; ++frame) {
    bot.Act(scene.world, scene.frameTime);
    // Checked both before and after the step, so that a press counts whether it shows as just
    // pressed or as held.
    hid = scene.world.GetInput().GetButton(scene.player.hideButton) ||
          scene.world.GetInput().GetButtonDown(scene.player.hideButton);
    scene.world.Step(scene.frameTime);
    hid = hid || scene.world.GetInput().GetButton(scene.player.hideButton);
  }
  EXPECT_TRUE(hid) << "the bot hides before the projectile arrives";
}

TEST(BotTest, StaysOutOfCoverWithoutAProjectile) {
  BotScene scene;
  Object& cover = scene.Stage("Cover");
  scene.controller.currentWaypoint->hidingObject = &cover.AddComponent<WSKHittable>();
  Bot bot({1, 1.0});
  scene.Begin();
  for (int frame = 0; frame < 60; ++frame) {
    bot.Act(scene.world, scene.frameTime);
    scene.world.Step(scene.frameTime);
    // Cover is available here, so only the bot's own choice keeps the button up.
    ASSERT_FALSE(scene.world.GetInput().GetButton(scene.player.hideButton)) << "frame " << frame;
  }
}

}  // namespace
}  // namespace Waystrike::Testing
