// The phone's on-screen controls: shown only on a phone, cover in and out with the control's
// word following the state, pause, reload at any time (the player's own gun only), and nothing
// done while the game is paused.
#include <gtest/gtest.h>

#include "core/WSKTouchControls.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"
#include "targets/WSKDestroyable.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Builds a small level with a waypoint, an enemy and a crate to hide behind, and hangs the
// on-screen controls' objects under one root by name. Begin picks phone or desktop and runs the
// first frames; the tests then call the controls' press methods directly and read back the player,
// the weapon and which controls are showing. Visibility and the cover word are read after stepping
// frames, while a reload is checked straight after the press.
class TouchControlsTest : public ::testing::Test {
 protected:
  // The members below are built in declaration order before this body runs, so the waypoints,
  // enemy, crate and root already exist here.
  TouchControlsTest() {
    GameScene::Link(post, {&exit});
    post.enemies = {{&enemy, 0}};
    post.hidingObject = &crate;
    crate.GetObject().SetPosition({2, -1, 1});
    for (const char* name : {"Pause", "Reload", "UseItem", "NextItem", "NextWeapon"}) scene.Stage(name, &root);
    // The inner call makes Cover under the root and the outer one puts Text inside it, giving the
    // path "Cover/Text" that CoverWord reads.
    scene.Stage("Text", &scene.Stage("Cover", &root)).AddComponent<Text>();
  }
  void Begin(bool mobile) {
    // The platform is chosen before the first frame, so the controls already find it when they
    // start.
    scene.world.Extension<Platform>().SetMobile(mobile);
    scene.Frames(2);
  }
  // Also false when a parent is off, so hiding the whole root counts as hiding each control.
  bool Shown(const char* path) const { return root.FindChild(path)->ActiveInHierarchy(); }
  std::string CoverWord() const { return root.FindChild("Cover/Text")->GetComponent<Text>()->text; }

  GameScene scene;
  WSKPlayer& player = scene.player;
  WSKWaypoint& post = scene.AddWaypoint("wp0", {0, 0, 0});
  WSKWaypoint& exit = scene.AddWaypoint("wp1", {0, 0, 30});
  WSKEnemy& enemy = scene.AddEnemy("Enemy", {0, 0, 10});
  WSKDestroyable& crate = scene.Stage("Crate").AddComponent<WSKDestroyable>();
  Object& hideButton = *scene.AddInterface().FindChild("ButtonHide");
  Object& root = scene.Stage("TouchControls");
  WSKTouchControls& controls = root.AddComponent<WSKTouchControls>();
};

TEST_F(TouchControlsTest, OffOnADesktop) {
  Begin(false);
  EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(TouchControlsTest, TheCoverControlTakesThePlayerInAndOutAndSaysWhichWay) {
  Begin(true);
  ASSERT_TRUE(Shown("Cover")) << "cover is near";
  EXPECT_EQ(CoverWord(), "HIDE");
  EXPECT_FALSE(hideButton.ActiveSelf()) << "one hide control, not two";
  controls.PressCover();
  // Gives the player time to get into cover; the same wait follows the way out.
  scene.Frames(40);
  EXPECT_EQ(player.hidingObject.Get(), &crate);
  EXPECT_TRUE(Shown("Cover")) << "the control stays up in cover";
  EXPECT_EQ(CoverWord(), "OUT");
  controls.PressCover();
  scene.Frames(40);
  EXPECT_FALSE(player.hidingObject);
  EXPECT_EQ(CoverWord(), "HIDE");
}

TEST_F(TouchControlsTest, ReloadRefillsThePlayersGunAtAnyTimeButNotAPickedUpOne) {
  Begin(true);
  WSKWeapon& gun = *player.SelectedWeapon();
  // Three short of full, so a refill shows without the gun ever being empty.
  gun.ammoCount = gun.ammo - 3;
  controls.PressReload();
  EXPECT_EQ(gun.ammoCount, gun.ammo) << "not empty, and still reloaded";
  WSKWeapon& rifle = scene.AddWeapon("Rifle", 30);
  player.weapons.push_back(&rifle);
  // Selects the rifle by pointing the index at the entry just added, the last one.
  player.weaponIndex = static_cast<int>(player.weapons.size()) - 1;
  rifle.ammoCount = 12;
  controls.PressReload();
  EXPECT_EQ(rifle.ammoCount, 12) << "a picked-up weapon has no spare load";
}

TEST_F(TouchControlsTest, PauseShowsThePauseAndTheControlsRestUntilTheGameGoesOn) {
  Begin(true);
  controls.PressPause();
  scene.Frames(1);
  EXPECT_TRUE(scene.controller.isPaused);
  for (const char* name : {"Pause", "Reload", "Cover", "UseItem"}) EXPECT_FALSE(Shown(name)) << name;
  WSKWeapon& gun = *player.SelectedWeapon();
  // Left below full, so that a reload getting through the pause would change the count.
  gun.ammoCount = 1;
  controls.PressReload();
  EXPECT_EQ(gun.ammoCount, 1) << "nothing while paused";
  scene.controller.Unpause();
  scene.Frames(1);
  EXPECT_TRUE(Shown("Pause"));
}

}  // namespace
}  // namespace Waystrike::Testing
