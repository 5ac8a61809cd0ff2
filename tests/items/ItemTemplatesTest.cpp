// The demo's item templates (content/templates/items) in a small level: picked in a row with
// the shoot input held, a stored grenade thrown with the use input, and its blast.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/SceneFile.hpp"
#include "engine/scene/World.hpp"
#include "items/WSKPickup.hpp"
#include "player/WSKPlayer.hpp"
#include "targets/WSKEnemy.hpp"
#include "tests/support/Frames.hpp"
#include "tests/support/TestFolder.hpp"
#include "tests/support/DemoContent.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

/// The fixture level tests/data/items/Items.scene.json beside a copy of the demo's templates,
/// sprites, clips, textures and models. The player looks down a row of pickups (grenade, star,
/// medkit, rifle) toward a dummy enemy; it has two item slots and a rifle slot.
class ItemTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const fs::path root : DemoContent()) {
      for (const char* folder : {"templates", "sprites", "clips", "textures", "models"}) {
        if (fs::exists(root / folder)) fs::copy(root / folder, content / folder, fs::copy_options::recursive);
      }
    }
    fs::copy(fs::path(WAYSTRIKE_TEST_DATA) / "items/Items.scene.json", content / "Items.scene.json");
    world.SetSceneSource(MakeSceneSource(ContentFolder(content.Path())));
  }

  void Frames(int count) { StepFrames(world, count, 1.0f / 60.0f); }
  void Hold(std::string_view button, int frames) {
    world.GetInput().PressButton(button);
    Frames(frames);
    world.GetInput().ReleaseButton(button);
    Frames(1);
  }
  WSKPlayer& Player() const { return *world.FindByPath("Player")->GetComponent<WSKPlayer>(); }
  std::vector<std::string> Items() const {
    std::vector<std::string> names;
    for (const auto& slot : Player().items) names.push_back(slot ? slot->GetObject().Name() : "");
    return names;
  }

  TestFolder content{"item-templates"};
  World world;
};

TEST_F(ItemTemplatesTest, PickedInARowTheItemsFillTheSlotsTheRestTakesEffectAndTheGrenadeBlasts) {
  ASSERT_TRUE(world.LoadSceneNow("Items")) << "see the log";
  Frames(2);
  Hold("Fire1", 6);  // one pickup a frame: each one picked uncovers the next
  WSKPlayer& player = Player();
  EXPECT_EQ(Items(), (std::vector<std::string>{"grenade", "star"}));
  EXPECT_EQ(player.score, 25 + 250 + 50 + 25) << "every bonus, the medkit's and the rifle's too";
  EXPECT_EQ(player.weaponIndex, 1) << "the rifle slot is refilled and selected";
  EXPECT_EQ(player.itemIndex, 0) << "after the refused medkit the selection starts again at slot 0";

  Hold("UseItem", 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{"", "star"}));
  const Object* thrown = world.FindByPath("ThrownGrenade(Clone)");
  ASSERT_NE(thrown, nullptr);
  const WSKEnemy& dummy = *world.FindByPath("Dummy")->GetComponent<WSKEnemy>();
  Frames(80);
  EXPECT_GT(thrown->Position().z, 6) << "thrown ahead along the route";
  EXPECT_EQ(dummy.health, 20) << "the fuse burns 1.5 s";
  Frames(20);
  EXPECT_EQ(dummy.health, 20 - 5) << "the blast at the fuse's end";
  Frames(100);
  EXPECT_EQ(world.FindByPath("ThrownGrenade(Clone)"), nullptr) << "removed after its time";
  EXPECT_EQ(world.FindByPath("GrenadeBlast(Clone)"), nullptr);
  EXPECT_EQ(dummy.health, 15) << "one blast, one hit";
}

// The level wires the rifle pickup to its own rifle (an override of `weaponPickup`): templates
// are kept across loads with the sprites of the first load, so the template's own rifle would
// match the slot's ammunition icon only until the level is loaded again.
TEST_F(ItemTemplatesTest, TheRiflePickupStillFindsItsSlotAfterTheLevelIsLoadedAgain) {
  for (int load = 1; load <= 2; ++load) {
    ASSERT_TRUE(world.LoadSceneNow("Items")) << "see the log";
    Frames(2);
    Hold("Fire1", 6);
    EXPECT_EQ(Player().weaponIndex, 1) << "load " << load;
  }
}

}  // namespace
}  // namespace Waystrike::Testing
