// The start menu's attract mode on the demo's content, by whole frames of 1/60 s (the menu's
// delay shortened to half a second): the bot plays Level1 until a device is used, then the
// menu is back; input on the menu, or no player, keeps the menu.
#include "app/AttractDemo.hpp"

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/services/AttractPlay.hpp"
#include "player/WSKPlayer.hpp"
#include "presentation/WSKAttractMode.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr float kFrame = 1.0f / 60;

class AttractDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStandardErrorEnabled(false);
    world.SetSceneSource(MakeSceneSource(DemoContentFolder()));
    world.SetScreenSize({1280, 720});
    ASSERT_TRUE(world.LoadSceneNow("StartMenu"));
    world.FindFirst<WSKAttractMode>()->attractDelay = 0.5f;
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Frames as the window plays them: the step, then the front end's player.
  void Frames(int count, App::AttractDemo* demo) {
    for (int i = 0; i < count; ++i) {
      world.Step(kFrame);
      if (demo) demo->AfterFrame(kFrame);
    }
  }
  const std::string& Scene() const { return world.ActiveSceneName(); }

  World world;
};

TEST_F(AttractDemoTest, TheBotPlaysTheDemoUntilAKeyBringsTheMenuBack) {
  App::AttractDemo demo(world, 1);
  Frames(25, &demo);
  EXPECT_EQ(Scene(), "StartMenu") << "before the delay";
  Frames(10, &demo);
  EXPECT_EQ(Scene(), "Level1");
  EXPECT_TRUE(world.Extension<AttractPlay>().Playing());
  Frames(400, &demo);
  ASSERT_EQ(Scene(), "Level1");
  const WSKPlayer* player = world.FindFirst<WSKPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_GT(player->shotCount, 0) << "the bot fights";

  world.GetInput().SetControl("key:space", 1);
  Frames(1, &demo);
  world.GetInput().SetControl("key:space", 0);
  Frames(1, &demo);
  EXPECT_EQ(Scene(), "StartMenu");
  EXPECT_FALSE(world.Extension<AttractPlay>().Playing());
  world.FindFirst<WSKAttractMode>()->attractDelay = 0.5f;
  Frames(40, &demo);
  EXPECT_EQ(Scene(), "Level1") << "left alone again, the menu plays the next demo";
  EXPECT_EQ(world.Extension<AttractPlay>().Demos(), 2);
}

TEST_F(AttractDemoTest, InputOnTheMenuPutsTheDemoOff) {
  App::AttractDemo demo(world, 1);
  for (int moves = 0; moves < 6; ++moves) {
    Frames(20, &demo);
    world.GetInput().SetControl("mouse:x", 3);  // the mouse moved a little
  }
  Frames(20, &demo);
  EXPECT_EQ(Scene(), "StartMenu") << "two seconds with the mouse moving every third of one";
  world.GetInput().SetControl("pad0:leftx", 0.1f);  // a stick resting in its dead zone is no input
  Frames(20, &demo);
  EXPECT_EQ(Scene(), "Level1");
}

TEST_F(AttractDemoTest, WithoutAPlayerTheMenuWaits) {
  Frames(120, nullptr);
  EXPECT_EQ(Scene(), "StartMenu");
  EXPECT_FALSE(world.Extension<AttractPlay>().Playing());
}

}  // namespace
}  // namespace Waystrike::Testing
