// The map from input names to the physical controls that stand for them, with defaults for two
// players.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

/// Which physical controls stand for each input name. Control names:
/// "key:<SDL key name, lower case>" ("key:space", "key:left ctrl", "key:a"),
/// "mouse:left" / "mouse:right" / "mouse:middle", "mouse:wheel", "mouse:x", "mouse:y" (motion),
/// "pad<N>:<button>" ("pad0:a", "pad1:rightshoulder"), "pad<N>:<axis>" ("pad0:leftx"),
/// "pointer<N>:trigger" / "pointer<N>:reload" (the buttons of the device player N claimed).
/// An axis binding "key:d|key:a" reads +1 for the first control and -1 for the second; of
/// several bindings the one furthest from 0 wins. Sticks read -1..1 with right and up positive
/// (0 inside a dead zone of 0.2), mouse motion in pixels with right and up positive.
class InputMap {
 public:
  /// The defaults for every name the game components read, for two players.
  static InputMap Defaults();
  void Bind(std::string name, std::vector<std::string> controls);
  const std::vector<std::string>* Find(std::string_view name) const;
  const std::map<std::string, std::vector<std::string>, std::less<>>& Entries() const { return entries_; }

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

}  // namespace Waystrike::Engine
