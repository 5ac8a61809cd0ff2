// The demo's start menu as the pause screen leaves it: time stands still, yet the title intro
// plays through in real time, and the default button has the focus.
#include <gtest/gtest.h>

#include "engine/io/SceneFile.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"
#include "presentation/WSKAnimateUI.hpp"
#include "tests/presentation/PresentationWorld.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

class StartMenuTest : public PresentationWorld {
 protected:
  void SetUp() override { world.SetSceneSource(MakeSceneSource(DemoContentFolder())); }
};

TEST_F(StartMenuTest, OpenedWhilePausedTheTitleIntroPlaysThroughInRealTime) {
  world.GetTime().SetTimeScale(0);
  ASSERT_TRUE(world.LoadSceneNow("StartMenu")) << "see the log";
  Object& title = *world.FindByPath("MenuCanvas/Title");
  const auto& intro = *title.GetComponent<WSKAnimateUI>();
  const Quaternion cubeAtStart = world.FindByPath("Target")->Rotation();
  Frames(30);
  EXPECT_TRUE(intro.isAnimating);
  EXPECT_GT(title.GetComponent<Text>()->color.a, 0.3f) << "under way after half a real second";
  Frames(50);
  EXPECT_FALSE(intro.isAnimating);
  EXPECT_FLOAT_EQ(title.GetComponent<Text>()->color.a, 1) << "the last pose";
  EXPECT_EQ(world.FindByPath("Target")->Rotation(), cubeAtStart) << "the scene itself stands still";
  EXPECT_EQ(EventSystem::Current(world)->Focused(), world.FindByPath("MenuCanvas/Buttons/ButtonPlay"));
}

}  // namespace
}  // namespace Waystrike::Testing
