// The held model follows the player's selected weapon: through the player's copies, a weapon
// change, no selection, and pairs or a player that are missing; each shot flashes at the shown
// model's muzzle.
#include <gtest/gtest.h>

#include "player/WSKHeldWeapons.hpp"
#include "tests/core/GameScene.hpp"
#include "tests/support/RuleProblems.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// Drives the component that switches held models on and off, and checks which are shown after each
// frame. The setup gives the player a pistol and a rifle and pairs both with models under a
// camera, while a third model belongs to no pair and so reveals any stray switching. The tests
// change the selection, the pairs or the shot count, run a frame so that the component can react,
// and then compare the active flags or count the flash copies.
class HeldWeaponsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.AddWaypoint("wp0", {0, 0, 0});
    Object& camera = scene.Stage("Camera");
    held = &camera.AddComponent<WSKHeldWeapons>();
    held->player = &scene.player;
    pistolModel = &scene.Stage("HeldPistol", &camera);
    rifleModel = &scene.Stage("HeldRifle", &camera);
    spareModel = &scene.Stage("Spare", &camera);
    // Added before the first frame, so the rifle is in slot 1 when the player starts and replaces
    // its weapons with its own copies.
    scene.player.weapons.push_back(&rifle);
    // The pairs name the original weapons, not the player's copies, so the component has to trace
    // a copy back to its original to find the model.
    held->models = {{&pistol, pistolModel}, {&rifle, rifleModel}};
  }

  /// Which of the pistol's, the rifle's and the spare model are switched on.
  std::vector<bool> Shown() const {
    return {pistolModel->ActiveSelf(), rifleModel->ActiveSelf(), spareModel->ActiveSelf()};
  }

  GameScene scene;
  // Bound while the scene is being built, when slot 0 still refers to the original; after the
  // first frame the slot holds a copy.
  WSKWeapon& pistol = *scene.player.weapons[0];
  WSKWeapon& rifle = scene.AddWeapon("Rifle", 12);
  WSKHeldWeapons* held = nullptr;
  Object* pistolModel = nullptr;
  Object* rifleModel = nullptr;
  Object* spareModel = nullptr;
};

TEST_F(HeldWeaponsTest, TheModelOfTheSelectedWeaponIsShownAndTheOthersHidden) {
  scene.Frames(1);
  ASSERT_NE(scene.player.SelectedWeapon(), &pistol) << "the player holds its own copy";
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));

  scene.player.SetWeapon(1);
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));

  // Switched off by hand as a probe: a component that set the models anew every frame would turn
  // it on again.
  rifleModel->SetActive(false);
  scene.Frames(1);
  EXPECT_FALSE(rifleModel->ActiveSelf()) << "nothing changed, so the models are left alone";

  scene.player.SetWeapon(0);
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));

  scene.player.SetWeapon(5);  // a designer action may select outside the slots
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true})) << "no weapon, nothing in hand";
}

TEST_F(HeldWeaponsTest, NothingIsHeldOnceTheGameIsOver) {
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
  scene.controller.Victory(5);  // over at once, the end screen later
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(HeldWeaponsTest, AModelSharedByTwoWeaponsStaysShownAcrossTheChange) {
  // With the rifle selected, the first pair no longer matches but the second does. One matching
  // pair must be enough to show a model, whatever the other pairs that share it say.
  held->models = {{&pistol, pistolModel}, {&rifle, pistolModel}, {&rifle, rifleModel}};
  scene.Frames(1);
  scene.player.SetWeapon(1);
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(HeldWeaponsTest, APairWithoutAWeaponHidesItsModelAndOneWithoutAModelIsPassedOver) {
  held->models = {{&pistol, nullptr}, {nullptr, spareModel}, {&rifle, rifleModel}};
  // Gaps in the pairs are reported as notes, with the index of the pair in the path, and not as
  // problems; a missing player is a problem.
  EXPECT_EQ(RuleNotes(*held), (std::vector<std::string>{"models/0/model", "models/1/weapon"}));
  EXPECT_TRUE(RuleProblems(*held).empty());
  scene.Frames(1);
  // The pistol's model appears in no pair here, so it keeps its initial state, while the spare is
  // hidden because its pair has no weapon to match.
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  scene.player.SetWeapon(1);
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false}));
}

TEST_F(HeldWeaponsTest, WithoutAPlayerTheModelsStayAsPlaced) {
  held->player = nullptr;
  EXPECT_EQ(RuleProblems(*held), (std::vector<std::string>{"player"}));
  scene.Frames(1);
  scene.player.SetWeapon(1);
  scene.Frames(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
}

TEST_F(HeldWeaponsTest, AWeaponThatIsGoneTakesItsModelAway) {
  scene.Frames(1);
  scene.player.SetWeapon(1);
  scene.Frames(1);
  ASSERT_TRUE(rifleModel->ActiveSelf());
  // This destroys the player's copy; the original rifle named in the pair still exists, so the
  // model must follow the copy.
  scene.world.Destroy(scene.player.SelectedWeapon()->GetObject());
  scene.Frames(2);  // gone at the end of the first
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(HeldWeaponsTest, EachShotCopiesTheFlashOntoTheShownModelsMuzzle) {
  Object& muzzle = scene.Stage("Muzzle", rifleModel);
  muzzle.SetLocalPosition({0, 0, 0.4f});
  held->muzzleFlash = &scene.world.CreateTemplate("Flash");
  auto flashes = [&](const Object& at) {
    int count = 0;
    for (const Object* child : at.Children()) count += child->Name() == "Flash(Clone)" ? 1 : 0;
    return count;
  };
  // The count found on the first frame becomes the baseline, and later increases are what trigger
  // flashes.
  scene.player.shotCount = 3;  // shots before the first frame are no news
  scene.Frames(1);
  EXPECT_EQ(flashes(*pistolModel), 0);
  scene.player.shotCount += 1;
  scene.Frames(1);
  EXPECT_EQ(flashes(*pistolModel), 1) << "a model without a muzzle flashes at its origin";
  scene.Frames(2);
  EXPECT_EQ(flashes(*pistolModel), 1) << "one flash a shot";

  // The change and the shot land in the same frame, so the new model has to be chosen before the
  // flash is placed, or the flash would go to the pistol.
  scene.player.SetWeapon(1);
  scene.player.shotCount += 1;
  scene.Frames(1);
  ASSERT_EQ(flashes(muzzle), 1);
  EXPECT_EQ(muzzle.Children()[0]->Position(), muzzle.Position());
  EXPECT_EQ(flashes(*pistolModel), 1) << "the hidden model shows none";
}

}  // namespace
}  // namespace Waystrike::Testing
