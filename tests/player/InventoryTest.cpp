// A player's item slots: where a picked item goes, how the selection moves on, and using the
// selected item.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Text.hpp"
#include "tests/items/ItemScene.hpp"
#include "tests/support/CaseName.hpp"

namespace Waystrike::Testing {
namespace {

using namespace Waystrike::Engine;

// ---------------------------------------------------------------- selecting the next item

struct NextItemCase {
  const char* name;
  // One character per slot: a letter is an item of that name, an underscore an empty slot.
  const char* slots;
  int selected;                   ///< itemIndex before the first press
  std::vector<int> afterPresses;  ///< itemIndex after each press of the next-item input
};

void PrintTo(const NextItemCase& c, std::ostream* out) { *out << c.name; }

class NextItemTest : public ::testing::TestWithParam<NextItemCase> {};

TEST_P(NextItemTest, MovesTheSelectionByTheInventoryRules) {
  const NextItemCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots(c.slots);
  scene.Frames(1);
  // Set after the first frame, because the level start selects the first filled slot itself and
  // would overwrite the value.
  scene.player.itemIndex = c.selected;
  std::vector<int> selections;
  for (std::size_t press = 0; press < c.afterPresses.size(); ++press) {
    scene.world.GetInput().PressButton("NextItem");
    scene.Frames(1);
    // The button is let go for a frame so that the next press counts as a new one.
    scene.world.GetInput().ReleaseButton("NextItem");
    scene.Frames(1);
    selections.push_back(scene.player.itemIndex);
  }
  EXPECT_EQ(selections, c.afterPresses);
}

// The search covers the slots after the current one, then falls back to slot 0 if that is filled,
// and otherwise ends with -1. An index outside the slots searches from slot 0. For "_GH_" at 2,
// slot 3 and slot 0 are empty, giving -1; the next presses find 1, then 2, then -1 again. The
// INT_MAX case also requires the range check to come before any addition, which would overflow.
INSTANTIATE_TEST_SUITE_P(
    Slots, NextItemTest,
    ::testing::Values(
        // Nothing after slot 1 and slot 0 empty: none, although slot 1 holds an item.
        NextItemCase{"NothingAfterAndSlotZeroEmptyEndsWithNone", "_G_", 1, {-1, 1, -1, 1}},
        NextItemCase{"FromTheLastSlotSearchesFromSlotZero", "HG", 1, {0, 1, 0}},
        NextItemCase{"NothingAfterButSlotZeroFilledWrapsToIt", "G_H_", 2, {0, 2, 0}},
        NextItemCase{"ASingleItemInSlotZeroStaysSelected", "G__", 0, {0, 0}},
        NextItemCase{"ItemsBeforeTheCurrentSlotAreNotReached", "_GH_", 2, {-1, 1, 2, -1}},
        NextItemCase{"AfterARefusedPickupTheSearchStartsAtSlotZero", "GH", 2, {0, 1, 0}},
        NextItemCase{"NothingStoredSelectsNothing", "___", -1, {-1, -1}},
        NextItemCase{"NoSlotsSelectNothing", "", 0, {-1, -1}},
        NextItemCase{"AnIndexBelowTheSlotsSearchesFromSlotZero", "_G", -7, {1, 1}},
        NextItemCase{"TheLargestIndexSearchesFromSlotZero", "_G", INT_MAX, {1, 1}}),
    CaseName());

TEST(InventoryTest, LevelStartSelectsTheFirstPrefilledSlot) {
  ItemScene scene;
  scene.FillSlots("__G");
  scene.Frames(1);
  EXPECT_EQ(scene.player.itemIndex, 2);
  // The label counts slots from one, so index 2 reads as 3.
  EXPECT_EQ(scene.Shown(), "G/3");
}

TEST(InventoryTest, ASelectionThatEndsWithNoneKeepsTheLastIconShowing) {
  ItemScene scene;
  scene.FillSlots("_G_");
  scene.Frames(1);
  scene.player.NextItem();
  EXPECT_EQ(scene.player.itemIndex, -1);
  // Moving the selection to none leaves the icon as it was, unlike using an item, which hides it.
  EXPECT_EQ(scene.Shown(), "G/2");
}

// ---------------------------------------------------------------- storing

struct StoreCase {
  const char* name;
  const char* slots;
  const char* slotsAfter;  ///< with the new item as X
  int selected;            ///< itemIndex after the pickup
  // The icon's item and its slot number counted from one, or "hidden" when the icon is off.
  const char* shown;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class StoreItemTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreItemTest, APickedItemGoesToTheFirstEmptySlot) {
  const StoreCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots(c.slots);
  WSKPickup& item = scene.AddItem("X");
  scene.Frames(1);
  // Hidden beforehand, so a successful pickup has to switch the icon on and a refused one has to
  // leave it off.
  scene.IconObject().SetActive(false);
  // Equal strings mean that nothing was stored, so the expected return value follows from the
  // table. The string_view makes this compare the text; two char pointers would compare addresses.
  const bool full = std::string_view(c.slots) == c.slotsAfter;
  EXPECT_EQ(scene.player.PickupItem(&item), !full);
  EXPECT_EQ(scene.Slots(), c.slotsAfter);
  EXPECT_EQ(scene.player.itemIndex, c.selected);
  EXPECT_EQ(scene.Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Slots, StoreItemTest,
                         ::testing::Values(StoreCase{"AnEmptyInventoryTakesItInSlotZero", "___", "X__", 0, "X/1"},
                                           StoreCase{"TheFirstGapIsFilled", "G_H_", "GXH_", 1, "X/2"},
                                           // The loop counter stops at the number of slots.
                                           StoreCase{"AFullInventoryRefuses", "GH", "GH", 2, "hidden"},
                                           StoreCase{"NoSlotsRefuse", "", "", 0, "hidden"}),
                         CaseName());

TEST(InventoryTest, AfterARefusedPickupTheNextItemIsSlotZero) {
  ItemScene scene;
  scene.FillSlots("GH");
  WSKPickup& extra = scene.AddItem("X");
  scene.Frames(1);
  scene.player.NextItem();  // slot 1
  // The refusal leaves the index at 2, one past the last of the two slots, so the following search
  // begins at slot 0.
  EXPECT_FALSE(scene.player.PickupItem(&extra));
  scene.player.NextItem();
  EXPECT_EQ(scene.player.itemIndex, 0);
  EXPECT_EQ(scene.Shown(), "G/1");
}

TEST(InventoryTest, AnItemThatIsGoneLeavesItsSlotEmptyAndIsNeverStored) {
  ItemScene scene;
  scene.FillSlots("G_");
  WSKPickup& gone = scene.AddItem("X");
  scene.Frames(1);
  // Taken while the item still exists. The reference reads as empty once the object is destroyed,
  // whereas a raw pointer would dangle.
  Ref<WSKPickup> stale(&gone);
  // The slot is never cleared by hand; its own reference turns empty with the object, which is why
  // the later pickup can take slot 0.
  scene.world.Destroy(scene.player.items[0]->GetObject());
  scene.world.Destroy(gone.GetObject());
  scene.Frames(1);
  EXPECT_FALSE(scene.player.PickupItem(stale)) << "storing nothing is no pickup";
  WSKPickup& health = scene.AddItem("H");
  scene.Frames(1);
  EXPECT_TRUE(scene.player.PickupItem(&health));
  EXPECT_EQ(scene.Slots(), "H_") << "the slot of a destroyed item counts as empty";
}

// ---------------------------------------------------------------- using

struct UseCase {
  const char* name;
  const char* slots;  ///< H is a health item of 3, selected at the start
  const char* slotsAfter;
  int selected;
  const char* shown;
};

void PrintTo(const UseCase& c, std::ostream* out) { *out << c.name; }

class UseItemTest : public ::testing::TestWithParam<UseCase> {};

TEST_P(UseItemTest, UsingAHealthItemHealsEmptiesTheSlotAndSelectsTheNextItem) {
  const UseCase& c = GetParam();
  ItemScene scene;
  scene.FillSlots(c.slots);
  // Empty slots are null and have to be passed over before the name is read. The other items heal
  // nothing.
  for (const auto& slot : scene.player.items) {
    if (slot && slot->GetObject().Name() == "H") slot->healthPickup = 3;
  }
  scene.Frames(1);
  // Lowered after the start, since the maximum is taken from the health the player starts with. 8
  // + 3 would be 11 and is held at 10.
  scene.player.health = 8;
  scene.world.GetInput().PressButton("UseItem");
  scene.Frames(1);
  EXPECT_EQ(scene.player.health, 10);
  EXPECT_EQ(scene.Slots(), c.slotsAfter);
  EXPECT_EQ(scene.player.itemIndex, c.selected);
  EXPECT_EQ(scene.Shown(), c.shown);
}

// With "HG" slot 0 is emptied and the search finds G in slot 1, shown as 2. With "_H" nothing is
// left, so the index becomes -1 and the icon goes off.
INSTANTIATE_TEST_SUITE_P(Slots, UseItemTest,
                         ::testing::Values(UseCase{"AnotherItemIsSelectedAndShown", "HG", "_G", 1, "G/2"},
                                           UseCase{"TheLastItemLeavesTheIconHidden", "_H", "__", -1, "hidden"}),
                         CaseName());

TEST(InventoryTest, UsingWithNothingSelectedOnlyHidesTheIcon) {
  ItemScene scene;
  scene.FillSlots("_G_");
  // Gives the stored item an effect, so using it by mistake would raise the health from 5 to 8.
  scene.player.items[1]->healthPickup = 3;
  scene.Frames(1);
  scene.player.health = 5;
  // No selection, an empty slot, one past the last of three slots, and the lowest int: none of
  // them may be used to read an item.
  for (int selected : {-1, 0, 3, INT_MIN}) {
    // Shown again in each round, or the later rounds would pass merely because the first one hid
    // it.
    scene.IconObject().SetActive(true);
    scene.player.itemIndex = selected;
    scene.player.UseItem();
    EXPECT_EQ(scene.Shown(), "hidden") << selected;
    EXPECT_EQ(scene.Slots(), "_G_") << selected;
    EXPECT_EQ(scene.player.health, 5) << selected;
  }
}

TEST(InventoryTest, WithoutTheIconNothingIsShownOrWritten) {
  ItemScene scene;
  scene.FillSlots("_G");
  // Renamed before the first frame, when the player looks for its icon by name, so it starts
  // without one.
  scene.IconObject().SetName("Elsewhere");
  // A marker that any write to the label would replace.
  scene.SlotLabel().text = "-";
  scene.Frames(1);
  EXPECT_EQ(scene.player.itemIndex, 1);
  EXPECT_EQ(scene.SlotLabel().text, "-");
  scene.player.UseItem();
  // The item is still used and its slot emptied; a missing icon affects the display alone.
  EXPECT_EQ(scene.Slots(), "__");
}

}  // namespace
}  // namespace Waystrike::Testing
