// The demo in windows of 800×600, 1920×1080 and 390×844 (a phone upright): the menu, a fight and
// the victory screen, each laid out and checked as the layout check does (with the font of the
// window) and looked at where the layout puts its key element. The pictures are kept in
// build/default/screen-sizes/. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <functional>

#include "core/WSKGameController.hpp"
#include "engine/desktop/Font.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/ui/LayoutAudit.hpp"
#include "engine/ui/Text.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/demo/DemoWorld.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

struct SizeCase {
  const char* name;
  int width, height;
};

bool Gold(Pixel p) { return p.r > 180 && p.g > 140 && p.b < 140 && p.r > p.b + 60; }
bool Green(Pixel p) { return p.g > p.r + 25 && p.g >= p.b; }
bool Red(Pixel p) { return p.r > 150 && p.g < 90 && p.b < 110; }

/// The share of the element's screen rect that `wanted` accepts.
float Share(const Picture& picture, const Object& element, const std::function<bool(Pixel)>& wanted) {
  const RectArea box = element.GetComponent<Rect>()->ScreenRect();
  int inside = 0, found = 0;
  for (int y = std::max(0, static_cast<int>(box.min.y)); y < std::min(picture.Height(), static_cast<int>(box.max.y)); ++y) {
    for (int x = std::max(0, static_cast<int>(box.min.x)); x < std::min(picture.Width(), static_cast<int>(box.max.x)); ++x) {
      ++inside;
      found += wanted(picture.At(x, y)) ? 1 : 0;
    }
  }
  return inside == 0 ? 0 : static_cast<float>(found) / static_cast<float>(inside);
}

class ScreenSizesWindowTest : public ::testing::TestWithParam<SizeCase> {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    OpenDemoContent(world);
    std::filesystem::create_directories(pictures);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Runs `frames` frames in a window of the case's size (Escape closes an advert that shows)
  /// and returns the last picture; the layout is checked in the last frame.
  Picture Shoot(const std::string& moment, int frames) {
    const SizeCase& size = GetParam();
    DesktopOptions options = ShotOptions(pictures / (moment + "-" + size.name + ".png"), frames);
    options.width = size.width;
    options.height = size.height;
    options.content = DemoContent();
    options.onFrame = [&](const FrameReport& report) {
      if (world.Extension<AdvertService>().FullScreenShowing()) {
        Push(Key(SDLK_ESCAPE, true));
        Push(Key(SDLK_ESCAPE, false));
      }
      if (report.frame != frames) return;
      EXPECT_EQ(world.ScreenSize(), Vector2(size.width, size.height));
      Font font(options.font);
      const std::vector<LayoutFault> faults = AuditLayout(world, {"window", world.ScreenSize()}, [&font](const Text& text, Vector2 box) {
        return font.Bounds(text.text, text.fontSize, text.alignment, box);
      });
      for (const LayoutFault& fault : faults)
        ADD_FAILURE() << moment << ": " << fault.element->Path() << " " << fault.what;
    };
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(options.screenshot);
  }
  Object& Find(std::string_view path) {
    Object* object = world.FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  World world;
  const std::filesystem::path pictures = std::filesystem::path(WAYSTRIKE_BINARY).parent_path() / "screen-sizes";
};

TEST_P(ScreenSizesWindowTest, TheMenuAFightAndTheVictoryScreenFit) {
  ASSERT_TRUE(world.LoadSceneNow("StartMenu"));
  // Once the title's intro of 1.2 real seconds has played.
  const double start = world.GetTime().RealTimeSinceStart();
  while (world.GetTime().RealTimeSinceStart() - start < 1.5) Shoot("menu", 10);
  const Picture menu = Shoot("menu", 2);
  EXPECT_GT(Share(menu, Find("MenuCanvas/Title"), Gold), 0.05f) << "the title";
  EXPECT_GT(Share(menu, Find("MenuCanvas/Buttons/ButtonPlay"), Green), 0.5f) << "the Play button";

  ASSERT_TRUE(world.LoadSceneNow("Level1"));
  const Picture fight = Shoot("fight", 120);
  const auto& player = *world.FindFirst<WSKGameController>()->playerObject;
  EXPECT_GT(Share(fight, *player.healthGrid->Children()[0], Red), 0.3f) << "the first heart";

  auto& controller = *world.FindFirst<WSKGameController>();
  controller.Victory(0);
  const Picture victory = Shoot("victory", 120);
  ASSERT_TRUE(controller.victoryCanvas && controller.victoryCanvas->ActiveInHierarchy());
  EXPECT_GT(Share(victory, *controller.victoryCanvas->FindChild("Base/Title"), Gold), 0.05f) << "ROUTE CLEARED";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizesWindowTest,
                         ::testing::Values(SizeCase{"800x600", 800, 600}, SizeCase{"1920x1080", 1920, 1080},
                                           SizeCase{"390x844", 390, 844}),
                         CaseName());

}  // namespace
}  // namespace Waystrike::Testing

#endif
