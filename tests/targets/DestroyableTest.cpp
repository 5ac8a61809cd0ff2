// Destroyables as shots reach them: damage areas rebuilt on every switch-on, damage and kill
// bonus per area, the health bar, item drops, and what a hittable without health records.
#include <gtest/gtest.h>

#include "interface/Messages.hpp"
#include "engine/scene/Message.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "targets/ShotStrike.hpp"
#include "targets/WSKDestroyable.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// A barrel with a collider of its own and a "Head" child with another one.
class DestroyableTest : public ::testing::Test {
 protected:
  // The staged members below are already built when this body runs, so the barrel can be moved
  // here. Its depth of 5 reappears in the place ItemDropTest expects for a drop, (0, 1, 5).
  DestroyableTest() { barrel.SetPosition({0, 0, 5}); }

  /// A shot of `damage` from player 1 striking `collider`.
  bool Shoot(Collider& collider, float damage, HitterTiming timing = HitterTiming::WithTheHit) {
    // The hit is filled in by hand instead of coming from a ray cast, so the colliders need no
    // shape or size. The point is simply the position of the collider's object.
    RayHit hit;
    hit.point = collider.GetObject().Position();
    hit.normal = {0, 0, -1};
    hit.collider = &collider;
    // The result is true once a damage area applied, even one that took no health, and false for a
    // hittable that has no health.
    return StrikeCollider(hit, damage, &scene.player, timing);
  }
  // The default bonus multiplier of 1 equals what the component gives the entries it adds itself,
  // so a test names it only when it matters.
  static Types::DamageArea Area(Collider& collider, float damageMultiplier, int bonusMultiplier = 1) {
    Types::DamageArea area;
    area.hitArea = &collider;
    area.damageMultiplier = damageMultiplier;
    area.bonusMultiplier = bonusMultiplier;
    return area;
  }
  // Keeps the order of the list, so callers can check the order of the entries as well as which
  // colliders they name.
  std::vector<const Collider*> AreaColliders() const {
    std::vector<const Collider*> colliders;
    for (const Types::DamageArea& area : destroyable.damageAreas) colliders.push_back(area.hitArea.Get());
    return colliders;
  }

  // Declaration order matters here: members are initialised from top to bottom, and each reference
  // is made from one above it. Moving `head` above `barrel`, for example, would pass on a
  // reference that is not bound yet.
  GameScene scene;
  Object& barrel = scene.Stage("Barrel");
  Collider& body = barrel.AddComponent<Collider>();
  WSKDestroyable& destroyable = barrel.AddComponent<WSKDestroyable>();
  Object& head = scene.Stage("Head", &barrel);
  Collider& headCollider = head.AddComponent<Collider>();
};

// ---------------------------------------------------------------- damage areas

struct AreaLayout {
  // The flags say which colliders get an entry before the first frame; the component has to supply
  // the rest.
  const char* name;
  bool configureBody;
  bool configureHead;
};

class DamageAreaLayoutTest : public DestroyableTest, public ::testing::WithParamInterface<AreaLayout> {};

TEST_P(DamageAreaLayoutTest, EveryColliderGetsExactlyOneEntry) {
  if (GetParam().configureBody) destroyable.damageAreas.push_back(Area(body, 1));
  if (GetParam().configureHead) destroyable.damageAreas.push_back(Area(headCollider, 2));
  // Counted before the frame runs, because switching on appends the missing entries. Indices below
  // this number are the test's own entries, those from it onwards are the component's.
  const std::size_t configured = destroyable.damageAreas.size();
  scene.Frames(1);
  std::vector<const Collider*> colliders = AreaColliders();
  ASSERT_EQ(colliders.size(), 2u);
  // With a size of 2 already asserted, one match for each collider rules out both a duplicate and
  // a missing entry, whatever the order.
  EXPECT_EQ(std::count(colliders.begin(), colliders.end(), &body), 1);
  EXPECT_EQ(std::count(colliders.begin(), colliders.end(), &headCollider), 1);
  // The head is pushed last, so its entry sits at `configured - 1`: index 0 when it is alone,
  // index 1 when both are configured. A multiplier of 2 tells it from a default entry.
  if (GetParam().configureHead) {
    EXPECT_FLOAT_EQ(destroyable.damageAreas[configured - 1].damageMultiplier, 2) << "configured entries keep their place";
  }
  // Entries the component added must be neutral. The loop covers two entries when none was
  // configured and does nothing when both were.
  for (std::size_t i = configured; i < destroyable.damageAreas.size(); ++i) {
    EXPECT_FLOAT_EQ(destroyable.damageAreas[i].damageMultiplier, 1);
    EXPECT_EQ(destroyable.damageAreas[i].bonusMultiplier, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DamageAreaLayoutTest,
                         ::testing::Values(AreaLayout{"NoneConfigured", false, false},
                                           AreaLayout{"FirstColliderConfigured", true, false},
                                           AreaLayout{"SecondColliderConfigured", false, true},
                                           AreaLayout{"BothConfigured", true, true}),
                         CaseName());

// The barrel's own collider comes before its child's.
TEST_F(DestroyableTest, DefaultEntriesFollowTheHierarchyOrder) {
  scene.Frames(1);
  EXPECT_EQ(AreaColliders(), (std::vector<const Collider*>{&body, &headCollider}));
}

TEST_F(DestroyableTest, ASwitchedOffPartGetsItsEntryWhenTheObjectIsSwitchedOnAgain) {
  // Switched off before the first frame, so the first list is built without the head's collider.
  head.SetActive(false);
  scene.Frames(1);
  EXPECT_EQ(AreaColliders(), (std::vector<const Collider*>{&body}));
  barrel.SetActive(false);
  // The head is switched on while its parent is still off, so the barrel's own switch-on is what
  // has to find it.
  head.SetActive(true);
  barrel.SetActive(true);
  EXPECT_EQ(AreaColliders(), (std::vector<const Collider*>{&body, &headCollider}));
  // A second round with nothing changed shows that the rebuild does not append the same colliders
  // again.
  barrel.SetActive(false);
  barrel.SetActive(true);
  EXPECT_EQ(destroyable.damageAreas.size(), 2u) << "the same colliders leave the list as it is";
}

// ---------------------------------------------------------------- damage and credit

TEST_F(DestroyableTest, AShotTakesItsDamageTimesTheAreasMultiplier) {
  // Worked through: 2 × 1.5 = 3, which leaves 7 of 10. The maximum stays at the 10 the object had
  // before the shot.
  destroyable.damageAreas = {Area(body, 1.5f)};
  scene.Frames(1);
  EXPECT_TRUE(Shoot(body, 2));
  EXPECT_FLOAT_EQ(destroyable.health, 7);
  EXPECT_FLOAT_EQ(destroyable.healthMax, 10);
}

struct FractionCase {
  const char* name;
  float damage;
  float multiplier;
  float healthAfter;  // of 10: the product is taken to the nearest whole number, never cut off
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FractionCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FractionCase& c, std::ostream* out) { *out << c.name; }

class DecimalDamageTest : public DestroyableTest, public ::testing::WithParamInterface<FractionCase> {};

// The products are 3.75, 0.6 and 2.4, taken as 4, 1 and 2. Cutting off the fraction would fail the
// first two cases, and rounding up would fail the third.
TEST_P(DecimalDamageTest, AProductWithAFractionGoesToTheNearestWholeNumber) {
  destroyable.damageAreas = {Area(body, GetParam().multiplier)};
  scene.Frames(1);
  EXPECT_TRUE(Shoot(body, GetParam().damage));
  EXPECT_FLOAT_EQ(destroyable.health, GetParam().healthAfter);
}

INSTANTIATE_TEST_SUITE_P(Products, DecimalDamageTest,
                         ::testing::Values(FractionCase{"ThreeQuartersUp", 3, 1.25f, 6},
                                           FractionCase{"AFractionBelowOneStillHurts", 1, 0.6f, 9},
                                           FractionCase{"TwoFifthsDown", 2, 1.2f, 8}),
                         CaseName());

TEST_F(DestroyableTest, AColliderNamedInTwoAreasTakesBoth) {
  // Both entries apply to the single shot: 1 × 1 + 1 × 2 = 3, so health goes from 10 to 7.
  destroyable.damageAreas = {Area(body, 1), Area(body, 2, 3)};
  scene.Frames(1);
  EXPECT_TRUE(Shoot(body, 1));
  EXPECT_FLOAT_EQ(destroyable.health, 7);
  EXPECT_EQ(destroyable.bonusMultiplier, 3) << "the last area struck sets the multiplier";
}

TEST_F(DestroyableTest, AHarmlessAreaStillSetsTheBonusMultiplier) {
  // The product is 5 × 0 = 0, so health cannot show that the area was struck; the return value and
  // the bonus multiplier do.
  destroyable.damageAreas = {Area(headCollider, 0, 4)};
  scene.Frames(1);
  EXPECT_TRUE(Shoot(headCollider, 5)) << "an area applied, so the shot counts as a hit";
  EXPECT_FLOAT_EQ(destroyable.health, 10);
  EXPECT_EQ(destroyable.bonusMultiplier, 4);
}

struct HitterCase {
  const char* name;
  HitterTiming timing;
  // When set, the player is already recorded as hitter before the shot is fired.
  bool hitBefore;
  int score;
};

class KillCreditTest : public DestroyableTest, public ::testing::WithParamInterface<HitterCase> {};

TEST_P(KillCreditTest, AHeadKillPaysTheBonusTimesTheHeadsMultiplier) {
  // One point of health makes the single shot of 1 × 1 deadly, so the order of naming the hitter
  // and doing the damage decides who is paid.
  destroyable.health = 1;
  destroyable.bonus = 100;
  destroyable.damageAreas = {Area(headCollider, 1, 2)};
  scene.Frames(1);
  if (GetParam().hitBefore) destroyable.SetHitter(&scene.player);
  Shoot(headCollider, 1, GetParam().timing);
  EXPECT_TRUE(destroyable.isDead);
  EXPECT_FALSE(barrel.ActiveSelf());
  // A credited kill pays 100 × 2 = 200, which needs both the hitter and the area's multiplier in
  // place at the moment of death.
  EXPECT_EQ(scene.player.score, GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Hitters, KillCreditTest,
    ::testing::Values(HitterCase{"InstantHit", HitterTiming::WithTheHit, false, 200},
                      // A projectile names its player only after the damage: a first hit that
                      // kills credits no one, a kill after an earlier hit credits that hitter.
                      HitterCase{"ProjectileOnAFreshTarget", HitterTiming::AfterEachDamage, false, 0},
                      HitterCase{"ProjectileAfterAnEarlierHit", HitterTiming::AfterEachDamage, true, 200}),
    CaseName());

TEST_F(DestroyableTest, AKillWithoutAnyHitterPaysNoOne) {
  destroyable.bonus = 100;
  scene.Frames(1);
  // Health is changed directly, without a shot, so no hitter has been recorded when it reaches 0.
  destroyable.ChangeHealth(-10);
  EXPECT_TRUE(destroyable.isDead);
  EXPECT_EQ(scene.player.score, 0);
}

// Stages its own scene because the fixture's barrel carries a destroyable, while this case needs
// an object with only the plain hittable.
TEST(HittableWithoutHealthTest, RecordsTheHitterButIsNoHit) {
  GameScene scene;
  Object& crate = scene.Stage("Crate");
  Collider& collider = crate.AddComponent<Collider>();
  auto& hittable = crate.AddComponent<WSKHittable>();
  scene.Frames(1);
  RayHit hit;
  hit.collider = &collider;
  EXPECT_FALSE(StrikeCollider(hit, 3, &scene.player, HitterTiming::WithTheHit));
  EXPECT_EQ(hittable.hitByPlayer.Get(), &scene.player);
}

// ---------------------------------------------------------------- the health bar

TEST_F(DestroyableTest, TheHealthBarShowsWhatIsLeftAndFacesTheCamera) {
  Object& eye = scene.Stage("Eye");
  eye.SetTag("MainCamera");
  // Placed off the barrel's axis so that facing the camera takes a real turn: the bar stands at
  // (0, 2, 5), and the direction to the eye is (3, -1, -5) before normalising.
  eye.SetPosition({3, 1, 0});
  eye.AddComponent<Camera>();
  Object& bar = scene.Stage("HealthBar", &barrel);
  bar.AddComponent<Canvas>().mode = CanvasMode::World;
  bar.SetLocalPosition({0, 2, 0});
  // The inner call runs first, so "Full" becomes a child of "Empty", which is a child of the bar.
  Image& fill = scene.Stage("Full", &scene.Stage("Empty", &bar)).AddComponent<Image>();
  destroyable.healthBar = &bar;
  scene.Frames(1);

  // A change of 0 still records the maximum and updates the bar. The change of -3 after it then
  // shows 7 of 10.
  destroyable.ChangeHealth(0);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1) << "a fresh object records full health and shows a full bar";
  destroyable.ChangeHealth(-3);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.7f);
  const Vector3 toCamera = glm::normalize(eye.Position() - bar.Position());
  // Both vectors have unit length, so a tiny distance between them means the same direction within
  // float error.
  EXPECT_LT(glm::distance(bar.Forward(), toCamera), 1e-5f);
  EXPECT_FALSE(destroyable.isDead);
}

// ---------------------------------------------------------------- item drops

struct DropCase {
  const char* name;
  float dropChance;
  bool drops;
};

class ItemDropTest : public DestroyableTest, public ::testing::WithParamInterface<DropCase> {};

// Chances of exactly 0 and 1 make the outcome certain, so no random seed has to be fixed.
TEST_P(ItemDropTest, AnItemDropsByItsChance) {
  destroyable.itemDrops = {&scene.world.CreateTemplate("Medkit")};
  destroyable.dropChance = GetParam().dropChance;
  scene.Frames(1);
  destroyable.Die();
  Object* medkit = scene.world.FindByPath("Medkit(Clone)");
  EXPECT_EQ(medkit != nullptr, GetParam().drops);
  if (medkit != nullptr) {
    // The barrel stands at (0, 0, 5), and the default offset, which this test leaves alone, adds 1
    // in height.
    EXPECT_EQ(medkit->Position(), Vector3(0, 1, 5)) << "dropOffset above the object";
    EXPECT_TRUE(medkit->ActiveSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Chances, ItemDropTest,
                         ::testing::Values(DropCase{"Never", 0, false}, DropCase{"Always", 1, true}),
                         CaseName());

TEST_F(DestroyableTest, NoDropsDrawNothing) {
  scene.Frames(1);
  // This is a copy of the generator's state. If dying drew a number, the world's generator would
  // be ahead of the copy and the next values would differ.
  Random before = scene.world.GetRandom();
  destroyable.Die();
  EXPECT_EQ(scene.world.GetRandom().Value(), before.Value()) << "only the death effect's turn may draw, and there is none";
}

}  // namespace
}  // namespace Waystrike::Testing
