// In the window: a shot at a hittable shows its flash colour on the frame of the hit and its own
// colour again a few frames later (the flash lasts one frame time, so a shorter next frame may
// still show it). Needs a display (run under xvfb-run); skipped without one.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "core/Messages.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/scene/Message.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "targets/WSKHittable.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

constexpr int kWidth = 160;
constexpr int kHeight = 100;
constexpr int kHitFrame = 3;

/// Shoots the object it sits on in frame kHitFrame, as a shot's ray would reach it.
class ShotOnFrame : public Component {
  WAYSTRIKE_COMPONENT(ShotOnFrame, Component);

 public:
  void OnFrame() override {
    if (GetWorld().GetTime().FrameCount() != kHitFrame) return;
    RayHit hit;
    hit.point = GetObject().Position();
    hit.normal = {0, 0, -1};
    SendMessageUpwards(GetObject(), Messages::HitObject, Argument::Hit(hit));
  }
};

void ShotOnFrame::Describe(TypeBuilder<ShotOnFrame>&) {}
WAYSTRIKE_REGISTER(ShotOnFrame)

class FlashWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY: run the tests under xvfb-run to draw";
    Log::SetStandardErrorEnabled(false);
    Object& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    Object& barrel = world.CreateObject("Barrel");
    barrel.SetPosition({0, 0, 5});
    auto& renderer = barrel.AddComponent<Renderer>();
    renderer.SetColor("_Color", {0, 0, 0, 1});
    renderer.SetColor("_EmissionColor", {0, 0, 0.2f, 1});
    auto& hittable = barrel.AddComponent<WSKHittable>();
    hittable.flashObject = &renderer;
    hittable.hitFlashColor = {1, 0.5f, 0, 1};
    barrel.AddComponent<ShotOnFrame>();
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// The centre pixel of the picture after `frames` frames: red, green, blue.
  std::array<int, 3> CentreAfter(int frames) {
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.maxFrames = frames;
    options.audioDevice = "no sound in tests";
    options.screenshot = (folder.Path() / "frame.png").string();
    EXPECT_EQ(RunDesktop(world, options), 0);
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(options.screenshot.c_str(), &width, &height, &channels, 3), stbi_image_free);
    if (pixels == nullptr) {
      ADD_FAILURE() << "no picture";
      return {};
    }
    const unsigned char* p = pixels.get() + ((height / 2) * width + width / 2) * 3;
    return {p[0], p[1], p[2]};
  }

  TestFolder folder{"flash"};
  World world;
};

TEST_F(FlashWindowTest, TheFlashShowsOnTheFrameOfTheHitAndThenEnds) {
  const std::array<int, 3> hit = CentreAfter(kHitFrame);
  EXPECT_GT(hit[0], 200) << "the flash colour on the frame of the hit";
  EXPECT_LT(hit[2], 20);
  const std::array<int, 3> after = CentreAfter(5);
  EXPECT_LT(after[0], 20) << "the object's own colour once the flash is over";
  EXPECT_GT(after[2], 30);
}

}  // namespace
}  // namespace Waystrike::Testing

#endif  // WAYSTRIKE_HAS_DESKTOP
