// How the lower layers find the controller: the scene's enabled one, kept in a class-wide
// reference that looks up again once its controller is gone.
#include <gtest/gtest.h>

#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// A failed look-up must not stick: the same empty reference finds the controller once it is
// enabled.
TEST(GameControlTest, FindsOnlyAnEnabledController) {
  GameScene scene;
  scene.Begin();
  scene.controller.SetEnabled(false);
  Ref<WSKGameController> known;
  EXPECT_EQ(GameControl::Of(known, scene.world), nullptr);
  scene.controller.SetEnabled(true);
  EXPECT_EQ(GameControl::Of(known, scene.world), &scene.controller);
}

// The successor is added while the first controller lives, so a repeated search could return
// either. Getting the first shows that the kept reference is used, and getting the successor after
// the destruction shows that a dead one leads to a new search.
TEST(GameControlTest, AKnownControllerIsKeptUntilItIsGone) {
  GameScene scene;
  scene.Begin();
  Ref<WSKGameController> known;
  EXPECT_EQ(GameControl::Of(known, scene.world), &scene.controller);
  EXPECT_EQ(known.Get(), &scene.controller) << "the look-up is kept";

  auto& successor = scene.world.CreateObject("Successor").AddComponent<WSKGameController>();
  EXPECT_EQ(GameControl::Of(known, scene.world), &scene.controller) << "no second look-up while it lives";
  scene.world.Destroy(scene.controller.GetObject());
  scene.Frames(1);
  EXPECT_EQ(GameControl::Of(known, scene.world), &successor);
}

// Players are numbered from 1, and numbers on either side of the valid range give null instead of
// the nearest player.
TEST(GameControlTest, NamesBothPlayersAndNoOther) {
  GameScene scene;
  WSKPlayer& player2 = scene.AddPlayer2();
  const GameControl& control = scene.controller;
  EXPECT_EQ(control.Player(1), &scene.player);
  EXPECT_EQ(control.Player(2), &player2);
  EXPECT_EQ(control.Player(0), nullptr);
  EXPECT_EQ(control.Player(3), nullptr);
}

}  // namespace
}  // namespace Waystrike::Testing
