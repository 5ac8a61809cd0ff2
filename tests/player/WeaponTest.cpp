// Weapon slots: private copies, the ammunition grid, cycling, reloading and picking up.
#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/scene/Message.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayout.hpp"
#include "engine/ui/Image.hpp"
#include "interface/Messages.hpp"
#include "tests/core/GameScene.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Exercises the player's weapon slots in a small scene with one waypoint, the interface and a
// pistol in slot 0. A test sets up the authored weapons, runs a frame so that the first slot is
// selected, then drives the player through selection, reloading or a pickup message. Results are
// read from the slot list, the selected index and the icons of the ammunition grid. Selecting a
// slot puts a copy in the list, so pistol goes on naming the authored weapon while Slot() looks up
// whatever the slot holds now. Authored values therefore have to be set before the frame that
// copies them.
class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.AddWaypoint("wp0", {0, 0, 0});
    scene.AddInterface();
    // Set before any frame runs, so the copy made by the first selection carries this icon; its 16
    // by 40 size later shows up as the grid's cell size.
    pistol.ammoIcon = MakeSprite("bullet", 16, 40);
  }

  /// Switched-on icons of the ammunition grid.
  int IconsOn() const {
    int on = 0;
    for (const Object* icon : player.ammoGrid->Children()) on += icon->ActiveSelf() ? 1 : 0;
    return on;
  }
  /// Icons shown and not spent.
  int IconsWhole() const {
    int whole = 0;
    for (const Object* icon : player.ammoGrid->Children()) {
      // A spent bullet stays active and is only faded, so alpha tells it from a whole one: above
      // 0.5 counts as whole.
      const auto* image = icon->FindChild("AmmoIcon")->GetComponent<Image>();
      whole += icon->ActiveSelf() && image->color.a > 0.5f ? 1 : 0;
    }
    return whole;
  }
  // Looked up afresh on each call. A reference taken before a slot's first selection still names
  // the authored weapon.
  WSKWeapon& Slot(int slot) { return *player.weapons[slot]; }

  // Declaration order matters: player is bound from scene and pistol from player, both before
  // SetUp runs.
  GameScene scene;
  WSKPlayer& player = scene.player;
  WSKWeapon& pistol = *player.weapons[0];
};

TEST_F(WeaponTest, TheFirstSelectionWorksOnACopyOfTheDesignersWeapon) {
  scene.Frames(1);
  WSKWeapon& copy = Slot(0);
  EXPECT_NE(&copy, &pistol);
  EXPECT_EQ(copy.GetObject().Name(), "Pistol(Clone)");
  EXPECT_EQ(copy.ammoCount, 10);
  // Differs from the full load of 10, so a second copy or a refill on selection would show.
  copy.ammoCount = 2;
  player.SetWeapon(0);
  EXPECT_EQ(&Slot(0), &copy) << "a copy is not copied again";
  EXPECT_EQ(copy.ammoCount, 2);
}

TEST_F(WeaponTest, TheGridGrowsForABiggerLoadAndHidesTheSurplus) {
  // Two more than the pistol's 10, so the grid has to add exactly two icons.
  WSKWeapon& rifle = scene.AddWeapon("Rifle", 12);
  rifle.ammoIcon = MakeSprite("shell", 20, 30);
  player.weapons.push_back(&rifle);
  scene.Frames(1);
  const GridLayout& layout = *player.ammoGrid->GetComponent<GridLayout>();
  EXPECT_EQ(player.ammoGrid->Children().size(), 10u);
  EXPECT_EQ(layout.cellSize, Vector2(16, 40));

  player.SetWeapon(1);
  // With false the count is left alone and only the display follows it.
  player.Reload(false);
  EXPECT_EQ(player.ammoGrid->Children().size(), 12u);
  EXPECT_EQ(IconsOn(), 12);
  EXPECT_EQ(layout.cellSize, Vector2(20, 30));
  for (const Object* icon : player.ammoGrid->Children()) {
    EXPECT_EQ(icon->FindChild("AmmoIcon")->GetComponent<Image>()->sprite, rifle.ammoIcon);
  }

  player.SetWeapon(0);
  EXPECT_EQ(player.ammoGrid->Children().size(), 12u) << "the grid never shrinks";
  EXPECT_FALSE(player.ammoGrid->Children()[10]->ActiveSelf());
  EXPECT_FALSE(player.ammoGrid->Children()[11]->ActiveSelf());
  EXPECT_EQ(IconsOn(), 10);
}

TEST_F(WeaponTest, NextWeaponSkipsEmptySlotsAndReturnsToTheDefault) {
  player.weapons.push_back(&scene.AddWeapon("A", 4));
  player.weapons.push_back(&scene.AddWeapon("B", 5));
  scene.Frames(1);
  // Slot 1 is selected first so that the zero below lands on its copy, not on the authored weapon.
  player.SetWeapon(1);
  Slot(1).ammoCount = 0;
  player.SetWeapon(0);

  // From slot 0 the empty slot 1 is passed over for 2; the next step runs off the end of the three
  // slots and returns to 0.
  player.NextWeapon();
  EXPECT_EQ(player.weaponIndex, 2);
  player.NextWeapon();
  EXPECT_EQ(player.weaponIndex, 0);
}

TEST_F(WeaponTest, ASingleSlotStaysSelected) {
  scene.Frames(1);
  // A marker value: selecting a weapon sets this counter to 0, so a 5 that survives proves no
  // selection took place.
  Slot(0).fireRateCount = 5;
  player.NextWeapon();
  EXPECT_EQ(player.weaponIndex, 0);
  EXPECT_EQ(Slot(0).fireRateCount, 5) << "nothing was called";
}

TEST_F(WeaponTest, AnEmptyDefaultShowsTheReloadButtonUntilReloaded) {
  pistol.ammoReloadAnimation = scene.ammoReload;
  scene.Frames(1);
  Object& button = player.reloadObject->GetObject();
  EXPECT_FALSE(button.ActiveSelf());
  Slot(0).ammoCount = 0;
  player.Reload(false);
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_EQ(IconsOn(), 10) << "spent bullets stay in the row";
  EXPECT_EQ(IconsWhole(), 0);

  player.Reload(true);
  EXPECT_EQ(Slot(0).ammoCount, 10);
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_EQ(IconsWhole(), 10);
  for (const Object* icon : player.ammoGrid->Children()) {
    EXPECT_TRUE(icon->FindChild("AmmoIcon")->GetComponent<ClipPlayer>()->IsPlaying("AmmoReload"));
  }
}

TEST_F(WeaponTest, TheReloadButtonReloads) {
  scene.Frames(1);
  Slot(0).ammoCount = 0;
  player.Reload(false);  // shows the button
  ASSERT_TRUE(player.reloadObject->Click());
  EXPECT_EQ(Slot(0).ammoCount, 10);
}

TEST_F(WeaponTest, ReloadingAnEmptyPickedUpWeaponMovesOnAndPlaysItsSound) {
  Object& speaker = scene.Stage("Speaker");
  speaker.SetTag("Sound");
  speaker.AddComponent<AudioSource>();
  WSKWeapon& shotgun = scene.AddWeapon("Shotgun", 6);
  // Given to the pistol, the weapon the player falls back to, so the recorded clip shows whose
  // sound was played.
  pistol.soundReload = AudioClip::Tone("click", 440, 0.1f);
  player.weapons.push_back(&shotgun);
  scene.Frames(1);
  player.SetWeapon(1);
  Slot(1).ammoCount = 0;
  RecordingAudioBackend& recording = *scene.world.Extension<Audio>().Recording();
  // Drops what was played up to here, so the single play expected below can only come from the
  // reload.
  recording.ClearPlays();

  player.Reload(true);
  EXPECT_EQ(player.weaponIndex, 0);
  ASSERT_EQ(recording.Plays().size(), 1u);
  EXPECT_EQ(recording.Plays()[0].clip, "click");
}

TEST_F(WeaponTest, APickedUpWeaponFillsTheSlotWithTheSameIcon) {
  WSKWeapon& a = scene.AddWeapon("A", 4);
  WSKWeapon& b = scene.AddWeapon("B", 7);
  a.ammoIcon = MakeSprite("a", 8, 8);
  b.ammoIcon = MakeSprite("b", 8, 8);
  player.weapons.push_back(&a);
  player.weapons.push_back(&b);
  // A load of 99 cannot be confused with the 7 of the slot it matches.
  WSKWeapon& found = scene.AddWeapon("FoundB", 99);
  found.ammoIcon = b.ammoIcon;
  WSKWeapon& stranger = scene.AddWeapon("Stranger", 3);
  stranger.ammoIcon = MakeSprite("b", 8, 8);  // same name, another sprite
  scene.Frames(1);

  // Sprites are matched by identity, so an equal name and size find no slot and the selection
  // stays at 0.
  SendMessage(player.GetObject(), Messages::PickupWeapon, &stranger);
  EXPECT_EQ(player.weaponIndex, 0);
  SendMessage(player.GetObject(), Messages::PickupWeapon, &found);
  EXPECT_EQ(player.weaponIndex, 2);
  EXPECT_EQ(Slot(2).ammoCount, 7) << "the slot's own load, not the found weapon's";
  EXPECT_NE(&Slot(2), &b);
}

TEST_F(WeaponTest, AWeaponChangeRestartsTheFireRateWait) {
  player.weapons.push_back(&scene.AddWeapon("Rifle", 30));
  scene.Frames(1);
  Slot(0).fireRate = 0.5f;
  Slot(0).fireRateCount = 0.5f;
  player.SetWeapon(1);
  player.SetWeapon(0);
  EXPECT_EQ(Slot(0).fireRateCount, 0);
  // The counter climbs from 0 by the frame time: six frames of 1/60 second make 0.1, still short
  // of the fire rate of 0.5.
  scene.Frames(6);
  EXPECT_NEAR(Slot(0).fireRateCount, 0.1f, 1e-4);
}

}  // namespace
}  // namespace Waystrike::Testing
