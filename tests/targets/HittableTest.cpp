// Hittable objects as shots and projectiles reach them: hit effects, the one-frame emission
// flash (several pellets in one frame included) and the hitter record; bullet holes.
#include <gtest/gtest.h>

#include "interface/Messages.hpp"
#include "engine/scene/Message.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Renderer.hpp"
#include "targets/WSKBulletHole.hpp"
#include "targets/WSKHittable.hpp"
#include "targets/WSKProjectile.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Differs from kFlash in each channel but alpha included, so a glow left at the wrong colour can't
// pass for the right one. kFlash has to equal the hitFlashColor a new WSKHittable starts with, as
// no test here sets it.
constexpr Color kOwnGlow{0.2f, 0.1f, 0, 1};
constexpr Color kFlash{0.5f, 0.5f, 0.5f, 0.5f};

// Puts a glowing barrel five units ahead on +Z and drives it through the same upward message a
// shot uses. Tests then read the emission colour back from the renderer, so they see what is drawn
// rather than what the hittable believes.
class HittableTest : public ::testing::Test {
 protected:
  HittableTest() {
    barrel.SetPosition({0, 0, 5});
    glow.SetColor("_EmissionColor", kOwnGlow);
    hittable.flashObject = &glow;
  }

  /// A shot striking the barrel's front at `point`.
  void Shoot(Vector3 point = {0, 0, 4.5f}) {
    RayHit hit;
    hit.point = point;
    hit.normal = {0, 0, -1};
    SendMessageUpwards(barrel, Messages::HitObject, hit);
  }
  Color Glow() const { return glow.GetColor("_EmissionColor"); }
  // Finds the effect only as a child of the barrel; one made at the root gives null here.
  Object* Spark() const { return scene.world.FindByPath("Barrel/Spark(Clone)"); }

  // Declaration order matters: the scene must exist before it stages the barrel, and the barrel
  // before its components are added.
  GameScene scene;
  Object& barrel = scene.Stage("Barrel");
  Renderer& glow = barrel.AddComponent<Renderer>();
  WSKHittable& hittable = barrel.AddComponent<WSKHittable>();
};

TEST_F(HittableTest, AShotFlashesTheObjectForOneFrame) {
  scene.Frames(1);
  Shoot();
  EXPECT_EQ(Glow(), kFlash) << "the flash shows on the frame of the hit";
  scene.Frames(1);
  EXPECT_EQ(Glow(), kOwnGlow);
  EXPECT_EQ(hittable.defaultColor, kOwnGlow);
}

TEST_F(HittableTest, PelletsInOneFrameLeaveTheObjectsOwnColour) {
  scene.Frames(1);
  // All three hits land with no frame between them, so the second and third find the flash colour
  // already on the renderer.
  for (int pellet = 0; pellet < 3; ++pellet) Shoot();
  EXPECT_EQ(hittable.defaultColor, kOwnGlow) << "a later pellet must not record the flash colour";
  scene.Frames(1);
  EXPECT_EQ(Glow(), kOwnGlow);
}

TEST_F(HittableTest, HitsOnFollowingFramesKeepFlashingAndThenRestore) {
  scene.Frames(1);
  Shoot();
  // This frame ends the first flash, so the second shot starts a new one from the object's own
  // colour.
  scene.Frames(1);
  Shoot();
  EXPECT_EQ(Glow(), kFlash);
  scene.Frames(2);
  EXPECT_EQ(Glow(), kOwnGlow);
}

TEST_F(HittableTest, AFlashCutShortBySwitchingOffKeepsTheOwnColourForLaterFlashes) {
  scene.Frames(1);
  Shoot();
  barrel.SetActive(false);
  EXPECT_EQ(Glow(), kFlash) << "the flash colour stays while the object is off";
  barrel.SetActive(true);
  // The renderer still holds kFlash from the interrupted flash. Recording the current colour at
  // this hit would make kFlash the default, and the barrel would glow that way for good.
  Shoot();
  EXPECT_EQ(hittable.defaultColor, kOwnGlow);
  scene.Frames(1);
  EXPECT_EQ(Glow(), kOwnGlow) << "the next flash puts the object's own colour back";
}

TEST_F(HittableTest, AnAttachedHitEffectFacesTheNormalAndMovesWithTheObject) {
  hittable.hitEffect = &scene.world.CreateTemplate("Spark");
  scene.Frames(1);
  // Off centre, so an effect placed at the barrel's own x would fail the position check.
  Shoot({0.25f, 0, 4.5f});
  Object* spark = Spark();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->Position(), Vector3(0.25f, 0, 4.5f));
  EXPECT_LT(glm::distance(spark->Forward(), Vector3(0, 0, -1)), 1e-5f);
  // Raising the barrel by 2 must carry the spark from y 0 to y 2 with its x and z unchanged.
  barrel.SetPosition({0, 2, 5});
  EXPECT_LT(glm::distance(spark->Position(), Vector3(0.25f, 2, 4.5f)), 1e-5f);
  barrel.SetActive(false);
  EXPECT_FALSE(spark->ActiveInHierarchy());
}

TEST_F(HittableTest, AFreeHitEffectStaysWhereItWasMade) {
  hittable.hitEffect = &scene.world.CreateTemplate("Spark");
  hittable.attachHitEffect = false;
  scene.Frames(1);
  Shoot();
  Object* spark = scene.world.FindByPath("Spark(Clone)");
  ASSERT_NE(spark, nullptr);
  barrel.SetActive(false);
  EXPECT_TRUE(spark->ActiveInHierarchy());
  EXPECT_EQ(spark->Position(), Vector3(0, 0, 4.5f));
}

TEST_F(HittableTest, AProjectileOnSwitchedOffCoverMakesItsEffectButNoFlash) {
  hittable.hitEffect = &scene.world.CreateTemplate("Spark");
  Object& shell = scene.Stage("Shell");
  shell.SetPosition({0, 1, 4});
  // The half turn gives the shell a rotation that an effect left unrotated would not match.
  shell.SetEulerAngles({0, 180, 0});
  auto& projectile = shell.AddComponent<WSKProjectile>();
  projectile.SetEnabled(false);  // held where it struck
  scene.Frames(1);
  barrel.SetActive(false);
  LogCapture log;
  // Called directly with the projectile, which supplies the effect's position and rotation in
  // place of a RayHit.
  hittable.HitObject(projectile);
  Object* spark = Spark();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->Position(), Vector3(0, 1, 4));
  EXPECT_LT(Math::Angle(spark->Rotation(), shell.Rotation()), 1e-3f);
  EXPECT_EQ(Glow(), kOwnGlow);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HittableTest, AHitWithoutEffectOrFlashPartStillRecordsTheHitter) {
  hittable.flashObject = nullptr;
  scene.Frames(1);
  // An unchanged root count rules out a free effect, and the empty child list below an attached
  // one.
  const std::size_t roots = scene.world.Roots().size();
  Shoot();
  SendMessageUpwards(barrel, Messages::SetHitter, &scene.player);
  EXPECT_EQ(hittable.hitByPlayer.Get(), &scene.player);
  EXPECT_EQ(scene.world.Roots().size(), roots);
  EXPECT_EQ(barrel.Children().size(), 0u);
  EXPECT_EQ(Glow(), kOwnGlow);
}

// ---------------------------------------------------------------- bullet holes

class BulletHoleTest : public ::testing::Test {
 protected:
  // Three different axis sizes reveal scaling that treats the axes unequally or replaces the
  // starting size.
  BulletHoleTest() { hole.GetObject().SetLocalScale({2, 1, 0.5f}); }

  GameScene scene;
  WSKBulletHole& hole = scene.Stage("Hole").AddComponent<WSKBulletHole>();
  Object& object = hole.GetObject();
};

TEST_F(BulletHoleTest, StartsWithARollAndASizeFromItsRanges) {
  hole.rotationRange = {30, 40};
  hole.scaleRange = {2, 3};
  // The x and y angles given here must be gone after the start, leaving only the roll about z.
  object.SetEulerAngles({10, 20, 0});
  scene.Frames(1);
  const Vector3 euler = object.LocalEulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f);
  EXPECT_NEAR(euler.y, 0, 1e-3f);
  EXPECT_GE(euler.z, 30 - 1e-3f);
  EXPECT_LE(euler.z, 40 + 1e-3f);
  // The hole began at x = 2, so dividing by 2 recovers the drawn factor.
  const float factor = object.LocalScale().x / 2;
  EXPECT_GE(factor, 2);
  EXPECT_LE(factor, 3);
  EXPECT_FLOAT_EQ(object.LocalScale().z, 0.5f * factor) << "all three axes by the same factor";
}

TEST_F(BulletHoleTest, ShrinksAfterItsDelayKeepingItsProportions) {
  // Equal ends pin the random factor to 1, so the expected sizes are exact.
  hole.scaleRange = {1, 1};
  hole.scaleOutDelay = 0.5f;
  hole.scaleOutSpeed = 6;  // a tenth of the size each frame at 60 frames a second
  // 30 frames at 60 a second make up the 0.5 s delay. The 31st takes off 6 / 60 = 0.1 of the size,
  // so x goes from 2 to 1.8 and z from 0.5 to 0.45.
  scene.Frames(30);
  EXPECT_EQ(object.LocalScale(), Vector3(2, 1, 0.5f)) << "nothing before the delay";
  scene.Frames(1);
  EXPECT_NEAR(object.LocalScale().x, 2 * 0.9f, 1e-4f);
  EXPECT_NEAR(object.LocalScale().z, 0.5f * 0.9f, 1e-4f);
}

TEST_F(BulletHoleTest, ALongFrameShrinksItToNothingAtOnce) {
  hole.scaleRange = {1, 1};
  hole.scaleOutDelay = 0;
  scene.frameTime = 0.25f;  // at least 1 / scaleOutSpeed
  scene.Frames(3);
  // Exactly zero: a step larger than the remaining size must not turn the scale negative.
  EXPECT_EQ(object.LocalScale(), Vector3(0, 0, 0));
}

TEST_F(BulletHoleTest, AHoleWithoutSizeDoesNotShrink) {
  // One zero axis is enough to stop the shrinking, so y and z stay at 1 even with no delay.
  object.SetLocalScale({0, 1, 1});
  hole.scaleRange = {1, 1};
  hole.scaleOutDelay = 0;
  scene.Frames(5);
  EXPECT_EQ(object.LocalScale(), Vector3(0, 1, 1));
}

}  // namespace
}  // namespace Waystrike::Testing
