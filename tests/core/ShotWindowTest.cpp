// In the window: a shot at an enemy shows the enemy's flash colour on the frame of the hit, and
// its health bar, a world-space canvas over it, is drawn above it with the health left. Needs a
// display (run under xvfb-run); skipped without one.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include "engine/base/Log.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "tests/core/ShotScene.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

constexpr int kWidth = kShotWidth;
constexpr int kHeight = kShotHeight;
constexpr int kHitFrame = 3;

/// Has the controller shoot for player 1 in frame kHitFrame, as the shoot button would.
class ShootOnFrame : public Component {
  WAYSTRIKE_COMPONENT(ShootOnFrame, Component);

 public:
  Ref<WSKGameController> controller;
  void OnFrame() override {
    if (GetWorld().GetTime().FrameCount() != kHitFrame) return;
    if (WSKGameController* shooter = controller.Get()) shooter->Shoot(shooter->playerObject.Get());
  }
};

void ShootOnFrame::Describe(TypeBuilder<ShootOnFrame>&) {}
WAYSTRIKE_REGISTER(ShootOnFrame)

class ShotWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    scene.world.SetScreenSize({kWidth, kHeight});
    // Five units ahead of the camera, in play from the start.
    Object& enemy = scene.AddBox("Enemy", {0, 0, 5}, {1, 1, 1}).GetObject();
    auto& renderer = enemy.AddComponent<Renderer>();
    renderer.SetColor("_Color", {0, 0, 0, 1});
    renderer.SetColor("_EmissionColor", {0, 0, 0.3f, 1});
    auto& health = enemy.AddComponent<WSKEnemy>();
    health.isSpawned = true;
    health.flashObject = &renderer;
    health.hitFlashColor = {1, 0.5f, 0, 1};
    // A bar 1.2 by 0.3 units, one unit above the enemy's centre.
    Object& bar = scene.Stage("HealthBar", &enemy);
    bar.SetLocalPosition({0, 1, 0});
    bar.SetLocalScale({0.012f, 0.012f, 0.012f});
    bar.AddComponent<Canvas>().mode = CanvasMode::World;
    bar.AddComponent<Rect>().size = {100, 25};
    Image& empty = FillingImage("Empty", bar, {0.1f, 0.1f, 0.1f, 1});
    FillingImage("Full", empty.GetObject(), {0, 1, 0, 1});
    health.healthBar = &bar;
    scene.Stage("Shooter").AddComponent<ShootOnFrame>().controller = &scene.controller;
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  Image& FillingImage(const std::string& name, Object& parent, Color color) {
    Object& element = scene.Stage(name, &parent);
    Rect& rect = element.AddComponent<Rect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    Image& image = element.AddComponent<Image>();
    image.color = color;
    return image;
  }

  /// Runs `frames` frames in the window and reads the last picture back.
  void Play(int frames) {
    scene.Begin();
    const std::filesystem::path file = folder.Path() / "frame.png";
    ASSERT_EQ(RunDesktop(scene.world, ShotOptions(file, frames)), 0);
    picture = std::make_unique<Picture>(file);
    ASSERT_TRUE(picture->Valid());
    ASSERT_EQ(picture->Width(), kWidth);
    ASSERT_EQ(picture->Height(), kHeight);
  }
  /// The pixel at (x, y) from the bottom-left.
  Pixel At(int x, int y) const { return picture->At(x, y); }

  ShotScene scene;
  TestFolder folder{"shot-window"};
  std::unique_ptr<Picture> picture;
};

TEST_F(ShotWindowTest, TheHitFlashesOnItsFrameAndTheHealthBarShowsAboveTheEnemy) {
  Play(kHitFrame);
  ASSERT_EQ(scene.player.hitCount, 1) << "the shot struck the enemy";
  const Pixel enemy = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(enemy.r, 200) << "the flash colour on the frame of the hit";
  EXPECT_LT(enemy.b, 40);

  // One unit above at five units ahead: a third of the half height above the centre.
  const int barY = kHeight / 2 + static_cast<int>(kHeight / 2 * (1 / (5 * std::tan(glm::radians(30.0f)))));
  const Pixel bar = At(kWidth / 2, barY);
  EXPECT_GT(bar.g, 200) << "the bar's full part";
  EXPECT_LT(bar.r, 40);
  const Pixel between = At(kWidth / 2, (kHeight / 2 + barY) / 2 + 3);
  EXPECT_LT(between.g, 150) << "the bar floats over the enemy, apart from it";
}

TEST_F(ShotWindowTest, TheEnemyShowsItsOwnColourOnceTheFlashIsOver) {
  Play(kHitFrame + 3);
  const Pixel enemy = At(kWidth / 2, kHeight / 2);
  EXPECT_LT(enemy.r, 40);
  EXPECT_GT(enemy.b, 50);
}

}  // namespace
}  // namespace Waystrike::Testing

#endif  // WAYSTRIKE_HAS_DESKTOP
