// Feedback in the demo as a player meets it, each moment reached by the bot playing Level1
// headless and then shown in the window: the muzzle flash of a shot, the slow motion's blue
// edges and words, and a thrown grenade in flight with its trail. The screenshots are kept in
// build/default/demo-window/ (muzzle-flash.png, slow-motion.png, grenade.png). Needs a display.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "core/WSKGameController.hpp"
#include "engine/physics/Camera.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/demo/DemoPictures.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

class FeedbackWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    ASSERT_TRUE(LoadDemo(world, "Level1"));
    controller = world.FindFirst<WSKGameController>();
  }
  /// The window's picture of the world as it stands, after `frames` fixed frames.
  Picture Show(const std::string& name, int frames = 1) {
    const auto path = DemoPictures() / (name + ".png");
    EXPECT_EQ(RunDesktop(world, DemoShotOptions(path, frames)), 0);
    return Picture(path);
  }
  const Object* Find(const std::string& name) const {
    for (const Object* root : world.Roots()) {
      if (root->Name() == name) return root;
    }
    return nullptr;
  }

  World world;
  App::Bot bot{{1, 1.0}};
  const WSKGameController* controller = nullptr;
};

TEST_F(FeedbackWindowTest, AShotFlashesAtTheMuzzle) {
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return controller->playerObject->hitCount >= 3; }));
  const float shots = controller->playerObject->shotCount;
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return controller->playerObject->shotCount > shots; }));
  const Picture shot = Show("muzzle-flash");
  ASSERT_TRUE(shot.Valid());
  // Over the held pistol's muzzle, a hot yellow-white burst.
  EXPECT_GT(CountPixels(shot, 700, 420, 160, 140, [](Pixel p) { return p.r > 230 && p.g > 180 && p.b < 200; }), 300);
}

TEST_F(FeedbackWindowTest, SlowMotionShowsBlueEdgesAndSaysSo) {
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return world.GetTime().TimeScale() < 0.6f; }));
  const Picture slow = Show("slow-motion");
  ASSERT_TRUE(slow.Valid());
  const auto blue = [](Pixel p) { return p.b > p.r + 40 && p.b > p.g + 10; };
  EXPECT_GT(CountPixels(slow, 0, 620, 120, 100, blue), 6000) << "a corner tinted blue";
  EXPECT_GT(CountPixels(slow, 440, 590, 400, 40, [](Pixel p) { return p.b > 200 && p.g > 170; }), 200)
      << "SLOW MOTION";
}

TEST_F(FeedbackWindowTest, AThrownGrenadeFliesWithATrail) {
  ASSERT_TRUE(BotPlaysUntil(world, bot, [&] { return Find("ThrownGrenade(Clone)") != nullptr; }, 12000));
  BotPlaysUntil(world, bot, [] { return false; }, 24);  // 0.4 s into the throw
  const Object* grenade = Find("ThrownGrenade(Clone)");
  ASSERT_NE(grenade, nullptr);
  int puffs = 0;
  for (const Object* root : world.Roots()) puffs += root->Name() == "GrenadePuff(Clone)" ? 1 : 0;
  EXPECT_GE(puffs, 4) << "the trail behind it";
  const Vector3 at = Camera::Main(world)->WorldToScreenPoint(grenade->Position());
  const Picture flight = Show("grenade");
  ASSERT_TRUE(flight.Valid());
  ASSERT_GT(at.z, 0);
  const int x = static_cast<int>(at.x), y = kDemoHeight - static_cast<int>(at.y);
  EXPECT_GT(CountPixels(flight, x - 40, y - 40, 80, 80, [](Pixel p) { return p.g > 120 && p.g > p.b + 30; }), 100)
      << "the bright grenade where it flies";
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
