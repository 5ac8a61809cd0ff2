// Builds the item tests' level.
#include "tests/items/ItemScene.hpp"

#include "engine/physics/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike::Testing {

using namespace Engine;

// Members are built in the order the header declares them, and that order matters here: label_
// asks icon_ for its parent, so icon_ has to come first. The camera hangs under the player and
// moves along with it.
ItemScene::ItemScene()
    : canvas(AddInterface()),
      camera(Stage("Eye", &player.GetObject())),
      icon_(Stage("Icon", &Stage("InventoryItems", canvas.FindChild("PlayerInterface")))),
      label_(Stage("Text", &Stage("ButtonNext", icon_.Parent()))) {
  AddWaypoint("wp0", {0, 0, 0});
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  icon_.AddComponent<Image>();
  label_.AddComponent<Text>();
}

WSKPickup& ItemScene::AddItem(const std::string& name, Vector3 position) {
  WSKPickup& item = AddPickup(name, position);
  item.itemIcon = MakeSprite(name, 8, 8);
  return item;
}

// The list is rebuilt from nothing, so the pattern's length sets the number of slots and an empty
// pattern leaves none.
void ItemScene::FillSlots(std::string_view pattern) {
  player.items.clear();
  for (char letter : pattern) {
    player.items.emplace_back(letter == '_' ? nullptr : &AddItem(std::string(1, letter)));
  }
}

// Names are joined whole, so the result matches FillSlots' pattern only while item names are one
// letter long.
std::string ItemScene::Slots() const {
  std::string pattern;
  for (const auto& slot : player.items) {
    const WSKPickup* item = slot.Get();
    pattern += item ? item->GetObject().Name() : "_";
  }
  return pattern;
}

std::string ItemScene::Shown() const {
  if (!icon_.ActiveSelf()) return "hidden";
  const auto& sprite = icon_.GetComponent<Image>()->sprite;
  return (sprite ? sprite->name : "none") + "/" + SlotLabel().text;
}

Text& ItemScene::SlotLabel() const { return *label_.GetComponent<Text>(); }

}  // namespace Waystrike::Testing
