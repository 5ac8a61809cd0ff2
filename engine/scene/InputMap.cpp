// The default input map for two players, and binding and finding names.
#include "engine/scene/InputMap.hpp"

#include <utility>

namespace Waystrike::Engine {

InputMap InputMap::Defaults() {
  InputMap map;
  // Player 1: mouse, keyboard, gamepad 0 and the pointing device player 1 claimed.
  map.Bind("Fire1", {"mouse:left", "key:left ctrl", "pad0:righttrigger", "pad0:a", "pointer1:trigger"});
  map.Bind("Fire2", {"mouse:right", "key:r", "pad0:x", "pointer1:reload"});
  map.Bind("Fire3", {"mouse:middle", "key:left shift", "key:space", "pad0:lefttrigger", "pad0:b"});
  map.Bind("UseItem", {"key:e", "pad0:y"});
  map.Bind("NextItem", {"key:q", "pad0:leftshoulder"});
  // Only the wheel: the game also reads this name as an axis and switches weapon every frame it
  // is not 0, so a held key or pad button here would switch on every frame.
  map.Bind("Mouse ScrollWheel", {"mouse:wheel"});
  map.Bind("Mouse X", {"mouse:x"});
  map.Bind("Mouse Y", {"mouse:y"});
  map.Bind("Horizontal", {"key:d|key:a", "key:right|key:left", "pad0:leftx", "pad0:dpright|pad0:dpleft"});
  map.Bind("Vertical", {"key:w|key:s", "key:up|key:down", "pad0:lefty", "pad0:dpup|pad0:dpdown"});
  // Shared by both players: pause, and confirm on the end screens.
  map.Bind("Cancel", {"key:escape", "pad0:start", "pad1:start"});
  map.Bind("Submit", {"key:return", "key:keypad enter", "pad0:a", "pad1:a"});
  // Player 2: the keys right of player 1's (I J K L aim, U shoots, O reloads) and gamepad 1.
  // No hide input: cover moves the view, which both players share, so only player 1 takes it.
  map.Bind("HorizontalPlayer2", {"key:l|key:j", "pad1:leftx", "pad1:dpright|pad1:dpleft"});
  map.Bind("VerticalPlayer2", {"key:i|key:k", "pad1:lefty", "pad1:dpup|pad1:dpdown"});
  map.Bind("Fire1Player2", {"key:u", "pad1:righttrigger", "pad1:a", "pointer2:trigger"});
  map.Bind("Fire2Player2", {"key:o", "pad1:x", "pointer2:reload"});
  map.Bind("UseItemPlayer2", {"key:p", "pad1:y"});
  map.Bind("NextItemPlayer2", {"key:y", "pad1:leftshoulder"});
  map.Bind("NextWeaponPlayer2", {"key:h", "pad1:rightshoulder"});
  return map;
}

void InputMap::Bind(std::string name, std::vector<std::string> controls) {
  entries_.insert_or_assign(std::move(name), std::move(controls));
}

const std::vector<std::string>* InputMap::Find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace Waystrike::Engine
