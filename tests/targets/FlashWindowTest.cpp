// In the window: a shot at a hittable shows its flash colour on the frame of the hit and its own
// colour again a few frames later (the flash lasts one frame time, so a shorter next frame may
// still show it). Needs a display (run under xvfb-run); skipped without one.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <array>

#include "engine/scene/Message.hpp"
#include "engine/scene/Renderer.hpp"
#include "interface/Messages.hpp"
#include "targets/WSKHittable.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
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
    SendMessageUpwards(GetObject(), Messages::HitObject, hit);
  }
};

void ShotOnFrame::Describe(TypeBuilder<ShotOnFrame>&) {}
WAYSTRIKE_REGISTER(ShotOnFrame)

class FlashWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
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
  /// The centre pixel of the picture after `frames` frames: red, green, blue.
  std::array<int, 3> CentreAfter(int frames) {
    const std::filesystem::path file = folder.Path() / "frame.png";
    DesktopOptions options = ShotOptions(file, frames);
    options.width = kWidth;
    options.height = kHeight;
    EXPECT_EQ(RunDesktop(world, options), 0);
    const Picture picture(file);
    if (!picture.Valid()) {
      ADD_FAILURE() << "no picture";
      return {};
    }
    const Pixel centre = picture.At(picture.Width() / 2, picture.Height() / 2);
    return {centre.r, centre.g, centre.b};
  }

  TestFolder folder{"flash"};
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
