// Throwables and area damage: the push of a thrown copy in world axes, and the damage an area
// deals to the destroyables whose colliders enter it.
#include <gtest/gtest.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RigidBody.hpp"
#include "items/WSKAreaOfEffect.hpp"
#include "items/WSKThrow.hpp"
#include "tests/items/ItemScene.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/VectorNear.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Checks how a thrown copy is pushed and how an area deals damage, in small worlds built in code
// and stepped frame by frame. The throw checks start from a grenade template, get a copy through
// the player's item slot or by instantiating it, and compare the copy's velocity with power * step
// / mass. The area checks bring colliders into a trigger ball and read the health that is left.
// Pushes and entries take effect in physics steps, so frames run before a result is read; this
// constant must match the length of such a step.
constexpr float kPhysicsStep = 0.02f;

/// A grenade template: a body without gravity, so that only the throw moves it.
WSKThrow& MakeGrenade(World& world, float mass) {
  Object& grenade = world.CreateTemplate("Grenade");
  auto& body = grenade.AddComponent<RigidBody>();
  body.mass = mass;
  body.useGravity = false;
  return grenade.AddComponent<WSKThrow>();
}

// ---------------------------------------------------------------- the throw

struct ThrowCase {
  const char* name;
  float playerYaw;  ///< degrees
  Vector3 throwPower;
  float mass;
};

// GoogleTest finds this by argument-dependent lookup, so a failure names the case instead of
// dumping the bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class ThrowTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ThrowTest, AThrownCopyFliesAlongTheWorldPowerWhateverThePlayerFaces) {
  const ThrowCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots("G");
  WSKThrow& grenade = MakeGrenade(scene.world, c.mass);
  // The default case writes nothing, so its expected speed also checks the component's own
  // starting power of {0, 10, 0}.
  if (c.throwPower != Vector3(0, 10, 0)) grenade.throwPower = c.throwPower;
  scene.player.items[0]->throwablePickup = &grenade.GetObject();
  scene.Frames(1);
  Object& player = scene.player.GetObject();
  player.SetEulerAngles({0, c.playerYaw, 0});
  scene.world.GetInput().PressButton("UseItem");
  scene.Frames(10);

  const Object* thrown = scene.world.FindByPath("Grenade(Clone)");
  ASSERT_NE(thrown, nullptr);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared; it is 1 when both face the same way.
  EXPECT_GT(std::abs(glm::dot(thrown->Rotation(), player.Rotation())), 0.9999f) << "made facing as the player";
  EXPECT_NEAR(player.EulerAngles().y, c.playerYaw, 1e-3f);
  // The power acts as a force during one step: {3, 4, 12} * 0.02 / 2 gives {0.03, 0.04, 0.12}. The
  // expected value has no yaw in it, so a push along the player's axes would fail at 90 and 180
  // degrees.
  ExpectNear(thrown->GetComponent<RigidBody>()->Velocity(), c.throwPower * kPhysicsStep / c.mass);
  EXPECT_EQ(scene.Slots(), "_");
}

INSTANTIATE_TEST_SUITE_P(Throws, ThrowTest,
                         ::testing::Values(ThrowCase{"DefaultPowerRisesByTenTimesTheStep", 0, {0, 10, 0}, 1},
                                           ThrowCase{"FacingForward", 0, {3, 4, 12}, 2},
                                           ThrowCase{"FacingSideways", 90, {3, 4, 12}, 2},
                                           ThrowCase{"FacingBackwards", 180, {3, 4, 12}, 2}),
                         CaseName());

TEST(ThrowTest, EachCallPushesOnceMore) {
  ItemScene scene;
  WSKThrow& grenade = MakeGrenade(scene.world, 1);
  grenade.throwAtStart = false;
  WSKThrow& thrown = scene.world.Instantiate(grenade, {0, 5, 0}, Math::Identity());
  const RigidBody& body = *thrown.GetObject().GetComponent<RigidBody>();
  scene.Frames(5);
  // Still at rest after five frames, so the speed measured below comes from the two direct calls
  // alone.
  ExpectNear(body.Velocity(), {0, 0, 0});
  thrown.Throw();
  thrown.Throw();
  scene.Frames(5);
  // Both calls fall before the next step and add up: 2 * 10 * 0.02 / 1 = 0.4 upwards.
  ExpectNear(body.Velocity(), {0, 2 * 10 * kPhysicsStep, 0});
}

TEST(ThrowTest, TheCheckerRequiresTheBodyThatTheThrowPushes) {
  World world;
  Object& grenade = world.CreateTemplate("Grenade");
  const WSKThrow& thrower = grenade.AddComponent<WSKThrow>();
  // Runs the type's rules into a fresh report on each call, so the counts before and after adding
  // the body are independent.
  const auto problems = [&] {
    RuleReport report;
    for (const auto& rule : thrower.Type().rules) rule(thrower, report);
    return report.Problems().size();
  };
  EXPECT_EQ(problems(), 1u);
  grenade.AddComponent<RigidBody>();
  EXPECT_EQ(problems(), 0u);
}

// ---------------------------------------------------------------- area damage

/// An explosion: a trigger ball of radius 2 at the origin that deals 3 damage.
class AreaOfEffectTest : public ::testing::Test {
 protected:
  AreaOfEffectTest() {
    auto& ball = explosion.AddComponent<Collider>();
    ball.shape = ColliderShape::Sphere;
    ball.radius = 2;
    ball.isTrigger = true;
    area.damage = 3;
  }

  /// A destroyable at `position` with a box collider on its own object.
  WSKDestroyable& AddBarrel(const std::string& name, Vector3 position) {
    Object& barrel = scene.Stage(name);
    barrel.SetPosition(position);
    barrel.AddComponent<Collider>();
    return barrel.AddComponent<WSKDestroyable>();
  }

  // Members are initialised in this order: the explosion is staged in the scene and the area is
  // added to the explosion, so neither may move above what it uses.
  GameScene scene;
  Object& explosion = scene.Stage("Explosion");
  WSKAreaOfEffect& area = explosion.AddComponent<WSKAreaOfEffect>();
};

TEST_F(AreaOfEffectTest, EachColliderOfADestroyableThatEntersDealsTheDamage) {
  WSKDestroyable& barrel = AddBarrel("Barrel", {1, 0, 0});
  auto& lid = barrel.GetObject().AddComponent<Collider>();
  // Half a unit up is still well inside the ball of radius 2, so the barrel enters with two
  // colliders and loses 3 twice, from 10 to 4.
  lid.center = {0, 0.5f, 0};
  WSKDestroyable& far = AddBarrel("Far", {6, 0, 0});
  scene.Frames(5);
  EXPECT_EQ(barrel.health, 10 - 2 * 3);
  EXPECT_EQ(far.health, 10);
  EXPECT_EQ(area.playerObject.Get(), &scene.player);
  EXPECT_EQ(area.gameController.Get(), &scene.controller);
}

TEST_F(AreaOfEffectTest, OnlyTheEnteringCollidersOwnObjectIsLookedAt) {
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {1, 0, 0});
  enemy.isSpawned = true;
  scene.Stage("Head", &enemy.GetObject()).AddComponent<Collider>();
  WSKDestroyable& stack = AddBarrel("Stack", {8, 0, 0});
  Object& crate = scene.Stage("Crate", &stack.GetObject());
  // This is a world position: the crate sits at the ball's centre while its parent stays at x = 8,
  // out of reach.
  crate.SetPosition({0, 0, 0});
  crate.AddComponent<Collider>();
  Object& player = scene.player.GetObject();
  player.AddComponent<Collider>();
  scene.Frames(5);
  EXPECT_EQ(enemy.health, 10) << "its only collider sits on a child";
  EXPECT_EQ(stack.health, 10) << "the collider that entered belongs to a child without a destroyable";
  EXPECT_EQ(scene.player.health, 10) << "the player is never hurt";
}

TEST_F(AreaOfEffectTest, ADestroyableWithTheDamageAsHealthDies) {
  area.damage = 10;
  WSKDestroyable& barrel = AddBarrel("Barrel", {1, 0, 0});
  scene.Frames(5);
  EXPECT_TRUE(barrel.isDead);
  EXPECT_FALSE(barrel.GetObject().ActiveSelf());
}

TEST_F(AreaOfEffectTest, EveryNewEntryDealsTheDamageAgain) {
  WSKDestroyable& barrel = AddBarrel("Barrel", {6, 0, 0});
  scene.Frames(5);
  for (int entry = 1; entry <= 2; ++entry) {
    barrel.GetObject().SetPosition({1, 0, 0});
    // Three frames of 1/60 s last 0.05 s, which covers at least two physics steps, enough for the
    // move to be noticed. The barrel has to leave before it can enter again; its health goes 10,
    // 7, 4.
    scene.Frames(3);
    barrel.GetObject().SetPosition({6, 0, 0});
    scene.Frames(3);
    EXPECT_EQ(barrel.health, 10 - entry * 3);
  }
}

}  // namespace
}  // namespace Waystrike::Testing
