// Crossroads arrows: one per branch; the chosen one sends the view down its branch, leaves its
// effect and goes, the others stay; the view turns to the crossroads and each arrow names its
// branch; arrows face the camera and find a new level's controller.
#include <gtest/gtest.h>

#include "core/WSKWaypointArrow.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Message.hpp"
#include "engine/ui/Text.hpp"
#include "player/WSKPlayer.hpp"
#include "interface/Messages.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// A crossroads at the origin with three branches ahead, and an arrow template with an effect and
/// a collider 3 units along the arrow.
constexpr Vector3 kArrowTip{0, 0, 3};

struct Crossroads {
  explicit Crossroads(GameScene& scene)
      : crossing(scene.AddWaypoint("wp0", {0, 0, 0})),
        branches{&scene.AddWaypoint("left", {-10, 0, 10}), &scene.AddWaypoint("ahead", {0, 0, 10}),
                 &scene.AddWaypoint("right", {10, 0, 10})},
        head(scene.Stage("Head", &scene.player.GetObject())),
        arrow(scene.world.CreateTemplate("Arrow").AddComponent<WSKWaypointArrow>()) {
    GameScene::Link(crossing, branches);
    head.SetTag("MainCamera");
    head.SetLocalPosition({0, 1.6f, 0});
    head.AddComponent<Camera>();
    arrow.pickupEffect = &scene.world.CreateTemplate("Spark");
    auto& collider = arrow.GetObject().AddComponent<Collider>();
    collider.center = kArrowTip;
    scene.controller.waypointArrow = &arrow;
  }

  WSKWaypoint& crossing;
  std::vector<WSKWaypoint*> branches;
  Object& head;
  WSKWaypointArrow& arrow;
};

class CrossroadsTest : public ::testing::Test {
 protected:
  /// What the pick-up ray sends to an arrow it strikes: "Pickup" upward, with the player.
  void Choose(WSKWaypointArrow& chosen) {
    SendMessageUpwards(chosen.GetObject(), Messages::Pickup, &scene.player);
  }
  bool At(const WSKWaypoint& waypoint) const { return scene.controller.currentWaypoint == &waypoint; }

  GameScene scene;
  Crossroads roads{scene};
};

TEST_F(CrossroadsTest, AimingAtTheSecondOfThreeArrowsAndHoldingShootTravelsItsBranchAndLeavesTheOthers) {
  scene.AddInterface();
  scene.Frames(2);
  std::vector<WSKWaypointArrow*> arrows = scene.world.FindAll<WSKWaypointArrow>();
  ASSERT_EQ(arrows.size(), 3u);
  const Ref<WSKWaypointArrow> chosen(arrows[1]);
  const Vector3 firstPlace = arrows[0]->GetObject().Position();

  // The pointer on the second arrow (the crosshair follows it); the shoot button held a few frames.
  const Camera& camera = *Camera::Main(scene.world);
  const Vector3 tip = camera.WorldToScreenPoint(arrows[1]->GetObject().TransformPoint(kArrowTip));
  Input& input = scene.world.GetInput();
  input.SetPointer({tip.x, tip.y});
  input.SetMouseButton(true);
  input.PressButton("Fire1");
  scene.Frames(3);
  input.ReleaseButton("Fire1");
  input.SetMouseButton(false);
  ASSERT_NE(scene.world.FindByPath("Spark(Clone)"), nullptr) << "the effect is left at the arrow";
  EXPECT_EQ(scene.world.FindByPath("Spark(Clone)")->Position(), Vector3(0, 0, 0));
  ASSERT_GT(scene.FramesUntil([&] { return At(*roads.branches[1]); }), 0);
  EXPECT_FALSE(chosen) << "the chosen arrow removed itself";
  EXPECT_LT(glm::distance(scene.player.GetObject().Position(), Vector3(0, 0, 10)), 0.5f);
  std::vector<WSKWaypointArrow*> left = scene.world.FindAll<WSKWaypointArrow>();
  ASSERT_EQ(left.size(), 2u) << "the other arrows stay";
  EXPECT_EQ(left[0]->GetObject().Position(), firstPlace);
  EXPECT_FALSE(left[0]->isPickedup);
}

TEST_F(CrossroadsTest, AnArrowActsOnceAndNoneTurnsATravelUnderWayOrOutlivesItsCrossroads) {
  scene.Frames(2);
  std::vector<WSKWaypointArrow*> arrows = scene.world.FindAll<WSKWaypointArrow>();
  ASSERT_EQ(arrows.size(), 3u);
  Choose(*arrows[1]);
  Choose(*arrows[1]);  // again in the same frame, before it is gone
  scene.Frames(3);
  ASSERT_TRUE(scene.controller.Route().IsTravelling());
  Choose(*arrows[0]);  // a held shoot button sweeps over another arrow while the view turns away
  EXPECT_FALSE(arrows[0]->isPickedup);
  ASSERT_GT(scene.FramesUntil([&] { return At(*roads.branches[1]); }), 0);
  Choose(*arrows[2]);  // from the branch, the old crossroads is behind
  scene.Frames(60);
  EXPECT_TRUE(At(*roads.branches[1]));
  EXPECT_EQ(scene.world.FindAll<WSKWaypointArrow>().size(), 2u);
  int effects = 0;
  for (const Object* root : scene.world.Roots()) effects += root->Name() == "Spark(Clone)";
  EXPECT_EQ(effects, 1);
}

TEST_F(CrossroadsTest, ArrowsThatLookAtTheCameraKeepFacingItAsTheViewMoves) {
  roads.arrow.lookAtCamera = true;
  scene.Frames(2);
  auto facing = [&](const WSKWaypointArrow& arrow) {
    const Vector3 toCamera = glm::normalize(roads.head.Position() - arrow.GetObject().Position());
    return glm::dot(arrow.GetObject().Forward(), toCamera);
  };
  std::vector<WSKWaypointArrow*> arrows = scene.world.FindAll<WSKWaypointArrow>();
  ASSERT_EQ(arrows.size(), 3u);
  for (const WSKWaypointArrow* arrow : arrows) EXPECT_GT(facing(*arrow), 0.9999f);
  scene.player.GetObject().SetPosition({4, 0, -3});
  scene.Frames(1);
  for (const WSKWaypointArrow* arrow : arrows) EXPECT_GT(facing(*arrow), 0.9999f);
}

TEST_F(CrossroadsTest, TheViewTurnsFromTheLastFightToTheCrossroadsAndEachArrowNamesItsBranch) {
  // The view still faces where the last fight was, far to the right: the left arrow is out of sight.
  scene.player.playerHead = &roads.head;
  roads.head.SetEulerAngles({0, 80, 0});
  scene.world.CreateObject("Label", &roads.arrow.GetObject()).AddComponent<Text>();
  scene.Frames(2);
  std::vector<WSKWaypointArrow*> arrows = scene.world.FindAll<WSKWaypointArrow>();
  ASSERT_EQ(arrows.size(), 3u);
  for (std::size_t k = 0; k < arrows.size(); ++k) {
    const Text* label = arrows[k]->GetObject().GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, roads.branches[k]->GetObject().Name());
  }
  scene.Frames(60);
  EXPECT_LT(Math::Angle(roads.head.Rotation(), roads.crossing.GetObject().Rotation()), 0.01f);
  // Straight ahead again: the middle branch's arrow in the middle of the picture.
  const Camera& camera = *Camera::Main(scene.world);
  const Vector3 tip = camera.WorldToScreenPoint(arrows[1]->GetObject().TransformPoint(kArrowTip));
  EXPECT_NEAR(tip.x, scene.world.ScreenSize().x / 2, 1);
}

TEST(CrossroadsRestartTest, ArrowsOfANewLevelFindItsControllerAndCamera) {
  for (int level = 0; level < 2; ++level) {
    GameScene scene;
    Crossroads roads(scene);
    scene.Frames(2);
    EXPECT_EQ(WSKWaypointArrow::gameController.Get(), &scene.controller) << "level " << level;
    EXPECT_EQ(WSKWaypointArrow::cameraObject.Get(), &roads.head) << "level " << level;
    WSKWaypointArrow* arrow = scene.world.FindAll<WSKWaypointArrow>().at(2);
    SendMessage(arrow->GetObject(), Messages::Pickup, &scene.player);
    EXPECT_GT(scene.FramesUntil([&] { return scene.controller.currentWaypoint == roads.branches[2]; }), 0)
        << "level " << level;
  }
}

TEST(CrossroadsRestartTest, WithoutAControllerAChosenArrowOnlyLeavesItsEffect) {
  World world;
  Object& spark = world.CreateTemplate("Spark");
  Object& object = world.CreateObject("Arrow");
  object.SetPosition({1, 2, 3});
  auto& arrow = object.AddComponent<WSKWaypointArrow>();
  arrow.pickupEffect = &spark;
  world.Step(GameScene::kFrame);
  SendMessage(object, Messages::Pickup, static_cast<WSKPlayer*>(nullptr));
  world.Step(GameScene::kFrame);
  EXPECT_EQ(world.FindByPath("Arrow"), nullptr);
  ASSERT_NE(world.FindByPath("Spark(Clone)"), nullptr);
  EXPECT_EQ(world.FindByPath("Spark(Clone)")->Position(), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Waystrike::Testing
