// A small level for the item tests: the game scene with player 1's interface, its inventory
// icon and slot label, a main camera at the player, and items made by name.
#pragma once

#include <string>
#include <string_view>

#include "tests/core/GameScene.hpp"

namespace Waystrike::Engine {
class Image;
class Text;
}  // namespace Waystrike::Engine

namespace Waystrike::Testing {

class ItemScene : public GameScene {
 public:
  ItemScene();

  /// A pickup waiting for its waypoint, whose icon is a sprite of the same name.
  WSKPickup& AddItem(const std::string& name, Engine::Vector3 position = {0, 0, 10});
  /// Fills player 1's slots from a pattern, one letter per slot: '_' empty, another letter an
  /// item of that name ("_G_" is [empty, G, empty]).
  void FillSlots(std::string_view pattern);
  /// Player 1's slots as such a pattern.
  std::string Slots() const;
  /// What player 1's inventory icon shows: "hidden", or the icon's sprite name and the slot
  /// label ("G/2").
  std::string Shown() const;
  Engine::Object& IconObject() const { return icon_; }
  Engine::Text& SlotLabel() const;

  Engine::Object& canvas;
  Engine::Object& camera;

 private:
  Engine::Object& icon_;
  Engine::Object& label_;
};

}  // namespace Waystrike::Testing
