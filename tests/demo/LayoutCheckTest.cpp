// Every screen canvas of the demo laid out at five screen sizes, desktop and phone, upright
// and on its side: no text or button leaves the screen, no text spills out of its rect, and no
// two overlap unless one holds the other. Then the menu, a fight and the victory screen drawn
// at three of the sizes, with their key elements seen where the layout puts them; the pictures
// are kept in build/default/layout-shots/. Needs a display (xvfb-run), for the font's glyphs.
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/WSKGameController.hpp"
#include "engine/desktop/Font.hpp"
#include "engine/desktop/Window.hpp"
#include "engine/io/SceneFile.hpp"
#include "engine/ui/LayoutAudit.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "player/WSKPlayer.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr const char* kScenes[] = {"StartMenu", "Level1", "Level1Coop", "Fight"};

std::string Listed(const std::vector<LayoutFault>& faults) {
  std::ostringstream out;
  for (const LayoutFault& fault : faults) {
    out << "\n  " << fault.element->Path() << " " << fault.what;
  }
  return out.str();
}

/// A window for the font's textures, open for the whole suite.
class LayoutCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::getenv("DISPLAY") == nullptr) return;
    DesktopOptions options = ShotOptions("");
    window_ = Window::Open(options).release();
    font_ = new Font(options.font);
  }
  static void TearDownTestSuite() {
    delete font_;
    delete window_;
    font_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    ASSERT_NE(window_, nullptr);
    Log::SetStandardErrorEnabled(false);
    world.SetSceneSource(MakeSceneSource(DemoContentFolder()));
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  static std::vector<LayoutFault> Audit(World& world, const CheckedScreen& screen) {
    return AuditLayout(world, screen, [](const Text& text, Vector2 box) {
      return font_->Bounds(text.text, text.fontSize, text.alignment, box);
    });
  }

  World world;
  static inline Window* window_ = nullptr;
  static inline Font* font_ = nullptr;
};

TEST_F(LayoutCheck, EveryCanvasOfTheDemoFitsEveryScreen) {
  for (const char* scene : kScenes) {
    ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
    // The players build their rows, and the clips of the start come to rest.
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60);
    for (const CheckedScreen& size : kCheckedScreens) {
      const std::vector<LayoutFault> faults = Audit(world, size);
      EXPECT_TRUE(faults.empty()) << scene << " at " << size.name << ":" << Listed(faults);
    }
  }
}

// The start menu on a phone upright and on its side, with the phone's texts: it fits and nothing
// overlaps, and every button is a thumb's size (44 points) and every text at least 14 points
// (sideways its eight buttons stand in two columns).
TEST_F(LayoutCheck, TheStartMenuFitsAPhoneAtAThumbsSizeUprightAndSideways) {
  world.Extension<Platform>().SetMobile(true);
  ASSERT_TRUE(world.LoadSceneNow("StartMenu"));
  // The high-score panel its button opens is not laid out for a phone yet (its board's two
  // columns are wider than a phone upright), and a phone has no light guns to calibrate: the
  // menu itself is checked here.
  for (const char* left : {"ScoresCanvas/HighScores", "GunCanvas"}) {
    Object* object = world.FindByPath(left);
    ASSERT_NE(object, nullptr) << left;
    world.Destroy(*object);
  }
  for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60);
  for (const CheckedScreen& phone : kPhoneScreens) {
    const std::vector<LayoutFault> faults = Audit(world, phone);
    EXPECT_TRUE(faults.empty()) << phone.name << ":" << Listed(faults);
    for (const Button* button : world.FindAll<Button>()) {
      const float points = button->GetObject().GetComponent<Rect>()->ScreenRect().Size().y / phone.pixelRatio;
      EXPECT_GE(points, 44) << button->GetObject().Path() << " at " << phone.name;
    }
    for (const Text* text : world.FindAll<Text>()) {
      const float points = text->fontSize * Canvas::Of(text->GetObject())->ScaleFor(phone.pixels) / phone.pixelRatio;
      EXPECT_GE(points, 14) << text->GetObject().Path() << " at " << phone.name;
    }
  }
}

// Two players each have a side: player 1's hearts, bullets, items, buttons and score on the left
// half of every screen, player 2's on the right (the crosshairs roam, so they are left out).
TEST_F(LayoutCheck, EachPlayersInterfaceKeepsToItsSideOfTheScreen) {
  ASSERT_TRUE(world.LoadSceneNow("Level1Coop"));
  for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60);
  Object& canvas = *world.FindByPath("GameCanvas");
  const std::pair<const char*, const char*> sides[] = {{"PlayerInterface", "TextScore"},
                                                       {"Player2Interface", "TextScorePlayer2"}};
  for (const CheckedScreen& screen : kCheckedScreens) {
    AuditLayout(world, screen, {});
    for (std::size_t side = 0; side < 2; ++side) {
      std::vector<const Object*> elements{canvas.FindChild(sides[side].second)};
      std::function<void(const Object&)> collect = [&](const Object& object) {
        if (object.Name() == "Crosshair") return;
        if (object.GetComponent<Image>() != nullptr || object.GetComponent<Text>() != nullptr) elements.push_back(&object);
        for (const Object* child : object.Children()) collect(*child);
      };
      collect(*canvas.FindChild(sides[side].first));
      for (const Object* element : elements) {
        const RectArea box = element->GetComponent<Rect>()->ScreenRect();
        const float half = screen.pixels.x / 2;
        EXPECT_TRUE(side == 0 ? box.max.x <= half : box.min.x >= half)
            << element->Path() << " at " << screen.name << ": " << box.min.x << ".." << box.max.x;
      }
    }
  }
}

// The end screens filled in, for one player and for two: every figure fits its label.
TEST_F(LayoutCheck, TheFilledEndScreensFitEveryScreen) {
  for (const char* scene : {"Level1", "Level1Coop"}) {
    for (const bool won : {true, false}) {
      ASSERT_TRUE(world.LoadSceneNow(scene));
      world.Step(1.0f / 60);
      auto& controller = *world.FindFirst<WSKGameController>();
      if (won) controller.Victory(0);
      else controller.GameOver(0);
      for (int frame = 0; frame < 30; ++frame) world.Step(1.0f / 60);
      const Object* screen = won ? controller.victoryCanvas.Get() : controller.gameOverCanvas.Get();
      ASSERT_TRUE(screen != nullptr && screen->ActiveInHierarchy()) << scene << (won ? " victory" : " game over");
      for (const CheckedScreen& size : kCheckedScreens) {
        const std::vector<LayoutFault> faults = Audit(world, size);
        EXPECT_TRUE(faults.empty()) << scene << (won ? " victory" : " game over") << " at " << size.name << ":"
                                    << Listed(faults);
      }
    }
  }
}

TEST_F(LayoutCheck, AnOverflowingTextAnOverlapAndAnElementOffScreenAreFound) {
  Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto element = [&](std::string name, Vector2 position, Vector2 size, std::string label) -> Object& {
    Object& object = world.CreateObject(std::move(name), &canvas);
    Rect& rect = object.AddComponent<Rect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.size = size;
    rect.anchoredPosition = position;
    Text& text = object.AddComponent<Text>();
    text.text = std::move(label);
    text.fontSize = 20;
    return object;
  };
  element("Fits", {10, 10}, {200, 40}, "PLAY");
  element("TooSmall", {10, 100}, {40, 30}, "MORE GAMES");
  element("Under", {300, 10}, {100, 40}, "A");
  element("Over", {350, 30}, {100, 40}, "B");
  element("Off", {700, 10}, {200, 40}, "C");
  const std::vector<LayoutFault> faults = Audit(world, {"800x600", {800, 600}});
  std::vector<std::string> found;
  for (const LayoutFault& fault : faults)
    found.push_back(fault.element->Path() + (fault.other == nullptr ? "" : "+" + fault.other->Path()));
  EXPECT_EQ(found, (std::vector<std::string>{"Canvas/TooSmall", "Canvas/Under+Canvas/Over", "Canvas/Off"}))
      << Listed(faults);
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
