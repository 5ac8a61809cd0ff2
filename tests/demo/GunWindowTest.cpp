// Two light guns in the window, as SDL's virtual joysticks (two absolute axes and two buttons,
// how guns appear in joystick mode): on the start menu each claims a player by its trigger and
// gun B is calibrated on the calibration screen; after a restart (a new world on the same
// settings file) both aim and fire for their players at once, gun B through its stored
// calibration, gun A reloading by a pull off the screen, and every shot shakes its gun. Needs a
// display (xvfb-run). With WAYSTRIKE_TEST_SHOTS set, the calibration screen and the fight are
// kept there as gun-calibration.png and gun-fight.png. The mouse is claimed the same way: taken
// by player 2 while player 1 keeps a gun (mouse-join.png, mouse-fight.png).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "core/WSKGameController.hpp"
#include "engine/scene/PointerDevices.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Ui.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "presentation/WSKCalibration.hpp"
#include "presentation/WSKPointerJoin.hpp"
#include "tests/demo/DemoWorld.hpp"
#include "tests/support/DemoContent.hpp"
#include "tests/engine/desktop/WindowEvents.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"
#include "tests/support/TestFolder.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

/// Gun B reads the screen squeezed into the middle of its range, turned upside down: only a
/// calibration makes it hit where it points.
Vector2 GunBReading(Vector2 screen) { return {0.25f + 0.5f * screen.x, 0.2f + 0.6f * screen.y}; }

Sint16 AxisValue(float fraction) { return static_cast<Sint16>(std::lround(fraction * 65535.0f - 32768.0f)); }

/// One virtual gun: attached when the window is ready, its shakes counted.
struct Gun {
  const char* name;
  Uint16 product;
  SDL_Joystick* joystick = nullptr;
  int shakes = 0;

  void Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 2;
    desc.vendor_id = 0x1209;
    desc.product_id = product;
    desc.name = name;
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      if (low != 0 || high != 0) ++static_cast<Gun*>(self)->shakes;
      return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  void Aim(Vector2 raw) {
    SDL_JoystickSetVirtualAxis(joystick, 0, AxisValue(raw.x));
    SDL_JoystickSetVirtualAxis(joystick, 1, AxisValue(raw.y));
  }
  void Trigger(bool held) { SDL_JoystickSetVirtualButton(joystick, 0, held ? SDL_PRESSED : SDL_RELEASED); }
};

class GunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// A world as a fresh start of the program: the demo, the settings file, `scene`.
  std::unique_ptr<World> Start(const char* scene) {
    auto world = std::make_unique<World>();
    OpenDemoContent(*world);
    world->SetSettings(std::make_unique<Settings>(folder / "settings.json"));
    world->SetScreenSize({kWidth, kHeight});
    EXPECT_TRUE(world->LoadSceneNow(scene));
    return world;
  }

  /// Runs `frames` frames with both guns plugged in; `script` acts after each frame, for the next.
  void Play(World& world, int frames, const std::string& shot, const std::function<void(int frame)>& script) {
    DesktopOptions options = ShotOptions(folder / shot, frames);
    options.width = kWidth;
    options.height = kHeight;
    options.content = DemoContent();
    options.onStarted = [this] {
      // Other tests' windows on the same display may take the focus, and SDL drops joystick
      // events while no window of its own has it. Set once SDL is up: closing the window
      // clears every hint.
      SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
      a.Attach();
      b.Attach();
    };
    options.onFrame = [&](const FrameReport& report) {
      // The mouse resting on the interface keeps back only the shots of players without a gun.
      if (mouseOnReload) world.GetInput().SetPointer({70, 138});
      script(report.frame);
    };
    EXPECT_EQ(RunDesktop(world, options), 0);
    if (const char* kept = std::getenv("WAYSTRIKE_TEST_SHOTS")) {
      std::filesystem::copy_file(folder / shot, std::filesystem::path(kept) / shot,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  /// Gun `gun` shoots: pulled on `frame`, let go two frames later.
  static void Pull(Gun& gun, int frame, int at) {
    if (frame == at) gun.Trigger(true);
    if (frame == at + 2) gun.Trigger(false);
  }

  TestFolder folder{"guns"};
  bool mouseOnReload = false;  // where player 1's reload button shows once the pistol is empty
  Gun a{"Test Gun A", 0x0001};
  Gun b{"Test Gun B", 0x0002};
};

TEST_F(GunWindowTest, GunsJoinCalibrateAndFightForTwoPlayersAfterARestart) {
  const std::array<Vector2, 5> marks = PointerCalibration::Targets();
  {
    std::unique_ptr<World> menu = Start("StartMenu");
    World& world = *menu;
    // Frames 3 and 7: the guns claim players 1 and 2 in the order they are pulled. Frame 11:
    // the calibration screen; 13: gun B is the one calibrated; then it shoots two marks.
    Play(world, 24, "gun-calibration.png", [&](int frame) {
      Pull(a, frame, 3);
      Pull(b, frame, 7);
      if (frame == 11) Ui::ClickButtonByPath(world, "GunCanvas/ButtonCalibrate");
      Pull(b, frame, 13);
      for (int mark = 0; mark < 2; ++mark) {
        if (frame == 15 + 4 * mark) b.Aim(GunBReading(marks[mark]));
        Pull(b, frame, 16 + 4 * mark);
      }
    });
    // The window is closed: the guns are unplugged, their claims kept.
    std::map<std::string, int> players;
    for (const PointerDevice& device : world.Extension<PointerDevices>().Devices()) players[device.name] = device.player;
    EXPECT_EQ(players, (std::map<std::string, int>{{"Test Gun A", 1}, {"Test Gun B", 2}, {"mouse", 0}}));
    const auto* calibration = world.FindFirst<WSKCalibration>();
    ASSERT_NE(calibration, nullptr);
    EXPECT_TRUE(calibration->Running());
    // The same screen on, the last three marks (the guns plugged in again, as the same guns),
    // and the result shown until the screen closes.
    Play(world, 16 + static_cast<int>(calibration->closeDelay * 60) + 5, "gun-calibration-done.png", [&](int frame) {
      for (int mark = 2; mark < 5; ++mark) {
        if (frame == 1 + 4 * (mark - 2)) b.Aim(GunBReading(marks[mark]));
        Pull(b, frame, 2 + 4 * (mark - 2));
      }
    });
    EXPECT_FALSE(calibration->Running()) << "closed once calibrated";
    const PointerDevice& calibrated = world.Extension<PointerDevices>().Devices().at(2);
    ASSERT_EQ(calibrated.name, "Test Gun B");
    const Vector2 centre = calibrated.calibration.Apply(GunBReading({0.5f, 0.5f}));
    EXPECT_NEAR(centre.x, 0.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-3f);
  }

  std::unique_ptr<World> level = Start("Level1Coop");
  World& world = *level;
  auto* controller = world.FindFirst<WSKGameController>();
  ASSERT_NE(controller, nullptr);
  WSKPlayer& one = *controller->playerObject;
  WSKPlayer& two = *controller->player2Object;
  WSKWeapon* pistol = one.SelectedWeapon();
  ASSERT_NE(pistol, nullptr);
  // Past the start delay and the weapon's first fire-rate wait.
  const int start = static_cast<int>(std::ceil((controller->startDelay + pistol->fireRate) * 60)) + 5;
  std::map<std::string, int> seen;
  mouseOnReload = true;
  // Gun A empties its pistol, so that its reload button shows where the mouse rests; gun B fires
  // all the same; A reloads off the left edge of the screen; then both fire at once: A at a
  // third of the screen, B (calibrated) at two thirds.
  const int emptied = start + 14 * pistol->ammo;
  Play(world, emptied + 40, "gun-fight.png", [&](int frame) {
    if (frame == 1) {
      a.Aim({0.3f, 0.45f});
      b.Aim(GunBReading({0.7f, 0.55f}));
    }
    for (int shot = 0; shot < pistol->ammo; ++shot) Pull(a, frame, start + 14 * shot);
    if (frame == emptied) {
      seen["A empty"] = one.SelectedWeapon()->ammoCount;
      seen["mouse on a button"] = Ui::PointerOverInterface(world);
    }
    Pull(b, frame, emptied + 2);
    if (frame == emptied + 6) a.Aim({0.0f, 0.45f});  // the end of its range: past the screen's edge
    Pull(a, frame, emptied + 8);
    if (frame == emptied + 14) {
      seen["A reloaded"] = one.SelectedWeapon()->ammoCount;
      seen["A shots after reload"] = one.shotCount;
      seen["A outside"] = one.aimOutside;
      a.Aim({0.3f, 0.45f});
    }
    Pull(a, frame, emptied + 30);
    Pull(b, frame, emptied + 30);
  });
  EXPECT_EQ(seen["A empty"], 0);
  EXPECT_EQ(seen["mouse on a button"], 1) << "the mouse rests on player 1's reload button";
  EXPECT_EQ(seen["A outside"], 1);
  EXPECT_EQ(seen["A reloaded"], pistol->ammo) << "a pull off the screen reloads";
  EXPECT_EQ(seen["A shots after reload"], pistol->ammo) << "and fires nothing";
  EXPECT_EQ(one.shotCount, pistol->ammo + 1);
  EXPECT_EQ(two.shotCount, 2) << "a gun's shots are not kept back by the mouse, and both fire in one frame";
  EXPECT_FALSE(one.aimOutside);
  EXPECT_NEAR(one.aimPosition.x - one.currentRecoil.x, 0.3f * kWidth, 2.0f);
  EXPECT_NEAR(one.aimPosition.y - one.currentRecoil.y, (1 - 0.45f) * kHeight, 2.0f);
  EXPECT_NEAR(two.aimPosition.x - two.currentRecoil.x, 0.7f * kWidth, 2.0f) << "gun B's stored calibration";
  EXPECT_NEAR(two.aimPosition.y - two.currentRecoil.y, 0.55f * kHeight, 2.0f);
  EXPECT_EQ(a.shakes, pistol->ammo + 1) << "one shake a shot";
  EXPECT_EQ(b.shakes, 2);
}

// Gun A claims player 1, then a click of the mouse on the start menu claims player 2; after a
// restart the mouse aims and shoots for player 2 alone, and gun A for player 1.
TEST_F(GunWindowTest, Player2ClaimsTheMouseWhilePlayer1KeepsAGun) {
  const auto click = [](int frame, int at, int x, int y) {
    if (frame == at) Push(MouseButton(SDL_BUTTON_LEFT, true, x, y));
    if (frame == at + 2) Push(MouseButton(SDL_BUTTON_LEFT, false, x, y));
  };
  {
    std::unique_ptr<World> menu = Start("StartMenu");
    World& world = *menu;
    std::string shown;
    Play(world, 14, "mouse-join.png", [&](int frame) {
      Pull(a, frame, 3);
      click(frame, 7, 8, 8);  // on no button
      if (frame == 12) shown = world.FindFirst<WSKPointerJoin>()->words->text;
    });
    std::map<std::string, int> players;
    for (const PointerDevice& device : world.Extension<PointerDevices>().Devices()) players[device.name] = device.player;
    EXPECT_EQ(players, (std::map<std::string, int>{{"Test Gun A", 1}, {"Test Gun B", 0}, {"mouse", 2}}));
    EXPECT_EQ(shown, "Player 1: Test Gun A\nPlayer 2: mouse");
  }
  std::unique_ptr<World> level = Start("Level1Coop");
  World& world = *level;
  auto* controller = world.FindFirst<WSKGameController>();
  ASSERT_NE(controller, nullptr);
  WSKPlayer& one = *controller->playerObject;
  WSKPlayer& two = *controller->player2Object;
  const int start = static_cast<int>(std::ceil((controller->startDelay + one.SelectedWeapon()->fireRate) * 60)) + 5;
  const int x = static_cast<int>(0.7f * kWidth), y = static_cast<int>(0.4f * kHeight);
  Play(world, start + 20, "mouse-fight.png", [&](int frame) {
    if (frame == 1) {
      a.Aim({0.3f, 0.45f});
      Push(Motion(x, y, 4, 4));
    }
    Pull(a, frame, start);
    click(frame, start + 6, x, y);
  });
  EXPECT_EQ(one.shotCount, 1) << "the mouse's click is not player 1's";
  EXPECT_EQ(two.shotCount, 1);
  EXPECT_NEAR(one.aimPosition.x - one.currentRecoil.x, 0.3f * kWidth, 2.0f);
  EXPECT_NEAR(two.aimPosition.x - two.currentRecoil.x, static_cast<float>(x), 2.0f) << "player 2 aims with the mouse";
  EXPECT_NEAR(two.aimPosition.y - two.currentRecoil.y, static_cast<float>(kHeight - y), 2.0f);
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
