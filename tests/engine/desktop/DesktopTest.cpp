// The window draws the main camera's view and the screen interface over it, and writes the
// last frame as a picture. Needs a display (run under xvfb-run); skipped without one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/Log.hpp"
#include "engine/desktop/Desktop.hpp"
#include "engine/files/ContentFolder.hpp"
#include "engine/physics/Camera.hpp"
#include "engine/scene/Renderer.hpp"
#include "engine/scene/World.hpp"
#include "engine/services/Advert.hpp"
#include "engine/services/AdvertService.hpp"
#include "engine/services/JavaBridge.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Engine {
namespace {

constexpr int kWidth = kShotWidth;
constexpr int kHeight = kShotHeight;

/// Shows its advert from inside a frame, while the window presents adverts.
class AdvertShower : public Component {
  WAYSTRIKE_COMPONENT(AdvertShower, Component);

 public:
  std::shared_ptr<InterstitialAd> advert;
  void OnFrame() override {
    if (advert != nullptr && advert->IsLoaded()) advert->Show();
  }
};

void AdvertShower::Describe(TypeBuilder<AdvertShower>&) {}
WAYSTRIKE_REGISTER(AdvertShower)

/// Shares a message in its first frame and reads the clipboard back in its second.
class ClipboardProbe : public Component {
  WAYSTRIKE_COMPONENT(ClipboardProbe, Component);

 public:
  std::string pasted;
  void OnFrame() override {
    if (GetWorld().GetTime().FrameCount() == 1) {
      Intent intent{
          std::string(JavaBridge::kActionSend), "text/plain", {{std::string(JavaBridge::kExtraText), "I scored 1200"}}};
      GetWorld().Extension<JavaBridge>().Backend().StartActivity(intent);
    } else if (char* text = SDL_GetClipboardText()) {
      pasted = text;
      SDL_free(text);
    }
  }
};

void ClipboardProbe::Describe(TypeBuilder<ClipboardProbe>&) {}
WAYSTRIKE_REGISTER(ClipboardProbe)

/// The main camera at the origin looking along +Z at a cube 5 units ahead.
class DesktopTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    cube.SetPosition({0, 0, 5});
    cubeRenderer.SetColor("_Color", {1, 0, 0, 1});
  }

  /// Runs `frames` frames and reads the last picture back.
  void Shoot(int frames = 1) {
    ASSERT_EQ(RunDesktop(world, ShotOptions(folder / "frame.png", frames)), 0);
    picture = std::make_unique<Picture>(folder / "frame.png");
    ASSERT_TRUE(picture->Valid());
    ASSERT_EQ(picture->Width(), kWidth);
    ASSERT_EQ(picture->Height(), kHeight);
  }
  /// The pixel at (x, y) from the bottom-left.
  Pixel At(int x, int y) const { return picture->At(x, y); }

  /// A full-screen image under a screen canvas.
  Image& FullScreenImage(Color color) {
    Image& image = FullScreenElement(world, "Cover").AddComponent<Image>();
    image.color = color;
    return image;
  }

  Testing::TestFolder folder{"desktop"};
  Object& cube = world.CreateObject("Cube");
  Renderer& cubeRenderer = cube.AddComponent<Renderer>();
  std::unique_ptr<Picture> picture;
};

TEST_F(DesktopTest, TheMainCameraSeesARedCubeAhead) {
  Shoot();
  const Pixel centre = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g, 40);
  EXPECT_LT(centre.b, 40);
  // The cube (about a fifth of the view high) leaves the corners to the background.
  const Pixel corner = At(2, 2);
  EXPECT_GT(corner.b, corner.r);
}

TEST_F(DesktopTest, EmissionIsAddedToTheLitColour) {
  cubeRenderer.SetColor("_Color", {0, 0, 0, 1});
  cubeRenderer.SetColor("_EmissionColor", {0, 1, 0, 1});
  Shoot();
  const Pixel centre = At(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.g, 240);
  EXPECT_LT(centre.r, 20);
}

TEST_F(DesktopTest, NothingButTheBackgroundWithoutAMainCamera) {
  world.FindWithTag("MainCamera")->SetTag("Untagged");
  Shoot();
  const Pixel centre = At(kWidth / 2, kHeight / 2);
  const Pixel corner = At(2, 2);
  EXPECT_EQ(centre.r, corner.r);
  EXPECT_EQ(centre.g, corner.g);
  EXPECT_EQ(centre.b, corner.b);
}

TEST_F(DesktopTest, AHalfFilledImageCoversTheLeftHalfOverTheScene) {
  FullScreenImage({0, 0, 1, 1}).SetFillAmount(0.5f);
  Shoot();
  const Pixel left = At(kWidth / 4, kHeight / 2);
  EXPECT_GT(left.b, 240);
  EXPECT_LT(left.r, 10);
  const Pixel centreRight = At(kWidth / 2 + 5, kHeight / 2);
  EXPECT_GT(centreRight.r, 100);  // the cube shows beyond the cut
}

// A world-space canvas behind the cube is hidden by it where the cube stands, and one in
// front of the cube covers it.
TEST_F(DesktopTest, WorldSpaceCanvasesAreDrawnAgainstTheScenesDepth) {
  auto worldImage = [this](std::string name, float z, Color color) {
    Object& canvas = world.CreateObject(std::move(name));
    canvas.SetPosition({0, 0, z});
    canvas.SetLocalScale({0.04f, 0.04f, 0.04f});
    canvas.AddComponent<Canvas>().mode = CanvasMode::World;
    canvas.AddComponent<Rect>().size = {100, 100};  // 4 by 4 units
    canvas.AddComponent<Image>().color = color;
    return &canvas;
  };
  Object* behind = worldImage("Behind", 8, {0, 1, 0, 1});
  Shoot();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 100) << "the cube hides the canvas behind it";
  EXPECT_LT(At(kWidth / 2, kHeight / 2).g, 40);
  // Beside the cube (about 40 pixels wide) the canvas, twice as wide at 8 units, shows.
  EXPECT_GT(At(kWidth / 2 + 32, kHeight / 2).g, 200) << "the canvas beside the cube";

  world.Destroy(*behind);
  worldImage("InFront", 3, {0, 1, 0, 1});
  Shoot();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 200) << "a canvas before the cube covers it";
}

TEST_F(DesktopTest, HiddenImagesAndSwitchedOffCanvasesAreNotDrawn) {
  FullScreenImage({0, 0, 1, 1}).SetEnabled(false);
  FullScreenImage({0, 1, 0, 1}).GetObject().Parent()->SetActive(false);
  Shoot();
  EXPECT_GT(At(kWidth / 2, kHeight / 2).r, 100);
}

/// Yellow pixels of labels drawn on a black screen, counted per quarter of the screen.
class DesktopText : public DesktopTest {
 protected:
  /// A yellow 40 pixel label filling the screen but for a 10 pixel margin.
  Text& Label(std::string words, TextAlignment alignment) {
    FullScreenImage({0, 0, 0, 1});
    Object& label = world.CreateObject("Label", world.FindByPath("Canvas"));
    Rect& rect = label.AddComponent<Rect>();
    rect.size = {kWidth - 20, kHeight - 20};
    Text& text = label.AddComponent<Text>();
    text.text = std::move(words);
    text.fontSize = 40;
    text.color = {1, 1, 0, 1};
    text.alignment = alignment;
    return text;
  }
  /// Yellow pixels in the rows [fromY, toY) and columns [fromX, toX).
  int Yellow(int fromX, int toX, int fromY, int toY) const {
    int count = 0;
    for (int y = fromY; y < toY; ++y) {
      for (int x = fromX; x < toX; ++x) {
        const Pixel p = At(x, y);
        count += p.r > 200 && p.g > 200 && p.b < 60;
      }
    }
    return count;
  }
  /// Yellow pixels in each third of the screen across and up: [column][row], row 0 at the top.
  std::array<std::array<int, 3>, 3> Thirds() const {
    std::array<std::array<int, 3>, 3> counts{};
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 3; ++row) {
        counts[column][row] =
            Yellow(column * kWidth / 3, (column + 1) * kWidth / 3, (2 - row) * kHeight / 3, (3 - row) * kHeight / 3);
      }
    }
    return counts;
  }
};

struct AlignmentCase {
  TextAlignment alignment;
  int column, row;  // the third of the screen the label must land in, row 0 at the top
};

class DesktopTextAlignment : public DesktopText, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(DesktopTextAlignment, PutsTheLabelInItsCorner) {
  Label("Wm", GetParam().alignment);
  Shoot();
  const auto thirds = Thirds();
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      if (column == GetParam().column && row == GetParam().row)
        EXPECT_GT(thirds[column][row], 100);
      else
        EXPECT_EQ(thirds[column][row], 0) << "third " << column << "," << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, DesktopTextAlignment,
    ::testing::Values(AlignmentCase{TextAlignment::UpperLeft, 0, 0}, AlignmentCase{TextAlignment::MiddleCenter, 1, 1},
                      AlignmentCase{TextAlignment::LowerRight, 2, 2}, AlignmentCase{TextAlignment::UpperRight, 2, 0},
                      AlignmentCase{TextAlignment::LowerLeft, 0, 2}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) {
      return std::string(EnumNames(info.param.alignment)[static_cast<std::size_t>(info.param.alignment)]);
    });

TEST_F(DesktopText, LongLinesWrapAtSpacesAndNewLinesBreak) {
  Label("WWWW WWWW\nW", TextAlignment::UpperLeft);
  Shoot();
  // "WWWW WWWW" is wider than the label: three lines, each starting at the left.
  const int lineHeight = 47;  // 40 pixel DejaVu Sans
  const int top = kHeight - 10;
  EXPECT_GT(Yellow(10, 60, top - lineHeight, top), 100);
  EXPECT_GT(Yellow(10, 60, top - 2 * lineHeight, top - lineHeight), 100);
  EXPECT_GT(Yellow(10, 60, top - 3 * lineHeight, top - 2 * lineHeight), 100);
}

TEST_F(DesktopTest, AShownAdvertCoversTheScreen) {
  AdvertService& adverts = world.Extension<AdvertService>();
  adverts.Initialize([] {});
  std::shared_ptr<InterstitialAd> advert = adverts.CreateInterstitial("unit");
  advert->LoadAd(AdRequest::Builder().Build());
  world.Step(0.02f);  // the load completes at the end of the frame
  ASSERT_TRUE(advert->IsLoaded());
  cube.AddComponent<AdvertShower>().advert = advert;
  Shoot();
  // The red cube is hidden: what shows is the dark cover or its grey words.
  const Pixel centre = At(kWidth / 2, kHeight / 2);
  EXPECT_LT(centre.r - centre.g, 20);
  EXPECT_LT(centre.r - centre.b, 20);
}

TEST_F(DesktopTest, ASharedMessageLandsOnTheClipboard) {
  ClipboardProbe& probe = cube.AddComponent<ClipboardProbe>();
  Shoot(2);
  EXPECT_EQ(probe.pasted, "I scored 1200");
}

TEST_F(DesktopTest, SpritesShowUprightAndUnmirrored) {
  // Red, green over blue, white: one colour a quarter of the screen.
  const unsigned char quarters[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_NE(stbi_write_png((folder.Path() / "quarters.png").c_str(), 2, 2, 4, quarters, 8), 0);
  auto sprite = std::make_shared<Sprite>();
  sprite->image = "quarters.png";
  std::string error;
  ASSERT_TRUE(sprite->Prepare(ContentFolder(folder.Path()), error)) << error;
  FullScreenImage({1, 1, 1, 1}).sprite = sprite;
  Shoot();
  const Pixel topLeft = At(kWidth / 4, kHeight * 3 / 4);
  const Pixel topRight = At(kWidth * 3 / 4, kHeight * 3 / 4);
  const Pixel bottomLeft = At(kWidth / 4, kHeight / 4);
  const Pixel bottomRight = At(kWidth * 3 / 4, kHeight / 4);
  EXPECT_GT(topLeft.r, 200);
  EXPECT_LT(topLeft.g, 50);
  EXPECT_GT(topRight.g, 200);
  EXPECT_LT(topRight.r, 50);
  EXPECT_GT(bottomLeft.b, 200);
  EXPECT_LT(bottomLeft.r, 50);
  EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 700);
}

}  // namespace
}  // namespace Waystrike::Engine
