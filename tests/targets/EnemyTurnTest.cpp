// An enemy's body and head skip their turn while nothing it depends on changed: after every
// kind of change they hold exactly the rotation a fresh turn gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/GameScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

constexpr int kStarted = 3;  // frames until the enemy spawned by the first waypoint has started

bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

/// Runs right after the enemy's frame hook (it is created next, on the same object).
class AfterEnemy : public Component {
  WAYSTRIKE_COMPONENT(AfterEnemy, Component);

 public:
  std::function<void()> check;  // not a field
  void OnFrame() override { check(); }
};
void AfterEnemy::Describe(TypeBuilder<AfterEnemy>&) {}
WAYSTRIKE_REGISTER(AfterEnemy)

/// Player 1 with a head; an enemy on a platform, with a body and a head on its own object. After
/// each of the enemy's frames, twins of the body and the head, put where they are, turn afresh
/// without a memo (the originals are left untouched) and must come out with the same rotations.
struct TurnScene {
  TurnScene() {
    playerHead.SetLocalPosition({0, 1.6f, 0});
    scene.player.playerHead = &playerHead;
    scene.AddWaypoint("wp0", {0, 0, 0}).enemies = {{&enemy, 0}};
    platform.SetPosition({1, 0, 4});
    enemy.GetObject().SetParent(&platform, false);
    enemy.GetObject().SetLocalPosition({2, 0.5f, 3});
    enemyHead.SetLocalPosition({0, 2, 0});
    enemy.enemyBody = &body;
    enemy.enemyHead = &enemyHead;
    enemy.GetObject().AddComponent<AfterEnemy>().check = [this] { Check(); };
  }

  /// The rotations of the objects the enemy turns now.
  std::pair<Quaternion, Quaternion> Held() const {
    return {enemy.enemyBody->LocalRotation(), enemy.enemyHead->LocalRotation()};
  }

  void Check() {
    ++checks;
    const Vector3 player = scene.player.GetObject().Position();
    const Object* aim = scene.player.playerHead.Get();
    Object& turnedBody = *enemy.enemyBody;
    Vector3 flat = player - PlaceTwin(bodyTwin, turnedBody).Position();
    flat.y = 0;
    bodyTwin.FaceAlong(flat);
    Object& turnedHead = *enemy.enemyHead;
    PlaceTwin(headTwin, turnedHead).FaceToward(aim ? aim->Position() : player);
    if (!SameBits(bodyTwin.LocalRotation(), turnedBody.LocalRotation())) mismatches.push_back("body " + Frame());
    if (!SameBits(headTwin.LocalRotation(), turnedHead.LocalRotation())) mismatches.push_back("head " + Frame());
  }

  static Object& PlaceTwin(Object& twin, const Object& original) {
    twin.SetParent(original.Parent(), false);
    twin.SetLocalPosition(original.LocalPosition());
    twin.SetLocalScale(original.LocalScale());
    return twin;
  }

  std::string Frame() const { return "in frame " + std::to_string(scene.world.GetTime().FrameCount()); }

  GameScene scene;
  Object& playerHead = scene.Stage("Head", &scene.player.GetObject());
  Object& platform = scene.Stage("Platform");
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 0});
  Object& body = scene.Stage("Body", &enemy.GetObject());
  Object& enemyHead = scene.Stage("EnemyHead", &enemy.GetObject());
  Object& spare = scene.Stage("Spare", &enemy.GetObject());
  Object& bodyTwin = scene.Stage("BodyTwin");
  Object& headTwin = scene.Stage("HeadTwin");
  int checks = 0;
  std::vector<std::string> mismatches;
};

struct ChangeCase {
  const char* name;
  std::function<void(TurnScene&)> change;
  /// The frame after the change turns the body or the head, so that a skipped turn would show.
  bool turns = true;
};

class TurnMemoTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  TurnScene s;
};

TEST_P(TurnMemoTest, AfterTheChangeTheRotationsAreThoseOfAFreshTurn) {
  s.scene.Frames(kStarted);
  GetParam().change(s);
  const auto before = s.Held();
  const int checks = s.checks;
  s.scene.Frames(3);
  EXPECT_EQ(s.checks, checks + 3) << "the enemy turned in every frame";
  EXPECT_EQ(s.mismatches, std::vector<std::string>{});
  if (GetParam().turns) {
    EXPECT_FALSE(SameBits(s.Held().first, before.first) && SameBits(s.Held().second, before.second))
        << "the change should have led to a turn";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TurnMemoTest,
    ::testing::Values(
        ChangeCase{"nothing", [](TurnScene&) {}, false},
        ChangeCase{"player_moved", [](TurnScene& s) { s.scene.player.GetObject().SetPosition({-2, 0, 1}); }},
        ChangeCase{"players_head_moved", [](TurnScene& s) { s.playerHead.SetLocalPosition({0, 0.8f, 0}); }},
        ChangeCase{"players_head_gone",
                   [](TurnScene& s) { s.scene.world.Destroy(s.playerHead); }},
        ChangeCase{"enemy_moved", [](TurnScene& s) { s.enemy.GetObject().SetPosition({-3, 1, 9}); }},
        ChangeCase{"enemy_turned_in_place",
                   [](TurnScene& s) { s.enemy.GetObject().SetLocalEulerAngles({0, 70, 10}); }},
        ChangeCase{"platform_moved", [](TurnScene& s) { s.platform.SetPosition({4, -1, 2}); }},
        ChangeCase{"platform_turned", [](TurnScene& s) { s.platform.SetEulerAngles({0, -40, 0}); }},
        ChangeCase{"moved_to_another_parent",
                   [](TurnScene& s) {
                     s.enemy.GetObject().SetParent(nullptr, true);
                     s.enemy.GetObject().SetPosition({5, 0, 5});
                   }},
        ChangeCase{"rotations_set_by_others",
                   [](TurnScene& s) {
                     s.body.SetLocalEulerAngles({0, 120, 0});
                     s.enemyHead.SetRotation(Math::FromEuler({30, 0, 0}));
                   }},
        ChangeCase{"heads_own_place_changed", [](TurnScene& s) { s.enemyHead.SetLocalPosition({1, 3, 0}); }},
        ChangeCase{"switched_off_moved_and_on",
                   [](TurnScene& s) {
                     s.enemy.GetObject().SetActive(false);
                     s.scene.Frames(1);
                     s.enemy.GetObject().SetPosition({6, 0, 2});
                     s.scene.Frames(1);
                     s.enemy.GetObject().SetActive(true);
                   }},
        ChangeCase{"body_and_head_swapped_for_others",
                   [](TurnScene& s) {
                     s.spare.SetLocalPosition({0, 1, 0});
                     s.enemy.enemyBody = &s.enemyHead;
                     s.enemy.enemyHead = &s.spare;
                   }}),
    CaseName());

TEST(TurnMemo, AnUnchangedSceneLeavesTheTransformsUntouched) {
  TurnScene s;
  s.scene.Frames(kStarted);
  const std::uint64_t body = s.body.TransformVersion(), head = s.enemyHead.TransformVersion();
  s.scene.Frames(5);
  EXPECT_EQ(s.body.TransformVersion(), body);
  EXPECT_EQ(s.enemyHead.TransformVersion(), head);
}

}  // namespace
}  // namespace Waystrike::Testing
