// The demo's heart and ammunition rows in the window, against the player's health and
// ammunition: after hits of 1 and 2, a second hit within the hurt interval, a heal, shots and a
// reload, once the clips have played, every icon below the count is drawn whole and every icon
// from it up is drawn spent. Needs a display (xvfb-run).
#ifdef WAYSTRIKE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/WSKGameController.hpp"
#include "engine/io/SceneFile.hpp"
#include "player/IconRow.hpp"
#include "player/WSKPlayer.hpp"
#include "player/WSKWeapon.hpp"
#include "tests/demo/DemoWorld.hpp"
#include "tests/engine/desktop/WindowTestSupport.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Red(Pixel p) { return p.r > 150 && p.g < 90 && p.b < 110; }
// A bullet's casing and tip, warm on the pale casing player 1's bullets have now.
bool Brass(Pixel p) { return p.r > 150 && p.g > 100 && p.r > p.b + 40; }

class HudWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WAYSTRIKE_NEEDS_DISPLAY();
    Log::SetStandardErrorEnabled(false);
    OpenDemoContent(world);
    world.SetScreenSize({kWidth, kHeight});
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    Show(2);
    player = world.FindFirst<WSKGameController>()->playerObject.Get();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override { Log::SetStandardErrorEnabled(true); }

  /// Runs the window for `frames` frames (long enough for the icons' clips to end) and returns
  /// its last picture.
  Picture Show(int frames = 30) {
    // Nothing but the test changes health: enemies strike only outside the hurt interval.
    if (player != nullptr) player->hurtTimeCount = 1000;
    DesktopOptions options = ShotOptions(shot, frames);
    options.width = kWidth;
    options.height = kHeight;
    options.content = DemoContent();
    EXPECT_EQ(RunDesktop(world, options), 0);
    return Picture(shot);
  }

  /// Per icon of `grid`, whether it is drawn whole: most of its box shows the icon's colour.
  static std::string Drawn(const Picture& picture, const Object& grid, std::string_view icon,
                           const std::function<bool(Pixel)>& colour) {
    std::string row;
    for (const Object* slot : grid.Children()) {
      if (!slot->ActiveSelf()) continue;
      const RectArea box = slot->FindChild(icon)->GetComponent<Rect>()->ScreenRect();
      int inside = 0, coloured = 0;
      for (int y = static_cast<int>(box.min.y) + 1; y < static_cast<int>(box.max.y) - 1; ++y) {
        for (int x = static_cast<int>(box.min.x) + 1; x < static_cast<int>(box.max.x) - 1; ++x) {
          ++inside;
          coloured += colour(picture.At(x, y)) ? 1 : 0;
        }
      }
      row += coloured * 6 > inside ? '#' : '.';
    }
    return row;
  }
  static std::string Expected(int whole, int count) {
    return std::string(static_cast<std::size_t>(whole), '#') + std::string(static_cast<std::size_t>(count - whole), '.');
  }

  void ExpectHearts(const Picture& picture, const std::string& after) {
    EXPECT_EQ(Drawn(picture, *player->healthGrid, IconRow::kHealthIcon, Red), Expected(player->health, player->healthMax))
        << after << ": health " << player->health;
  }
  void ExpectAmmo(const Picture& picture, const std::string& after) {
    const WSKWeapon& weapon = *player->SelectedWeapon();
    EXPECT_EQ(Drawn(picture, *player->ammoGrid, IconRow::kAmmoIcon, Brass), Expected(weapon.ammoCount, weapon.ammo))
        << after << ": " << weapon.ammoCount << " bullets";
  }

  World world;
  WSKPlayer* player = nullptr;
  // One picture per test: ctest runs the two at once.
  const std::filesystem::path shot =
      std::filesystem::path(WAYSTRIKE_BINARY).parent_path() /
      ("hud-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
};

TEST_F(HudWindowTest, TheHeartRowShowsHealthAfterEveryChange) {
  ExpectHearts(Show(), "at the start");
  struct Change {
    const char* what;
    int value;
    bool withinHurtInterval;
  };
  const Change changes[] = {{"a hit of 1", -1, false},
                            {"a hit of 2", -2, false},
                            {"a second hit within the hurt interval", -1, true},
                            {"a heal of 3", 3, false}};
  for (const Change& change : changes) {
    if (!change.withinHurtInterval) player->hurtTimeCount = 0;
    player->ChangeHealth(change.value);
    if (change.withinHurtInterval) player->ChangeHealth(-1);
    ExpectHearts(Show(), change.what);
  }
}

TEST_F(HudWindowTest, TheAmmoRowShowsTheBulletsLeftAfterShotsAndAReload) {
  ExpectAmmo(Show(), "at the start");
  auto& controller = *world.FindFirst<WSKGameController>();
  for (int shots : {1, 4, 3}) {
    for (int shot = 0; shot < shots; ++shot) {
      player->SelectedWeapon()->fireRateCount = player->SelectedWeapon()->fireRate;
      controller.Shoot(player);
    }
    ExpectAmmo(Show(), std::to_string(shots) + " more shots");
  }
  player->Reload(true);
  ExpectAmmo(Show(), "a reload");
}

}  // namespace
}  // namespace Waystrike::Testing

#endif
