// How the screen names the controls of the input map, as the device in use names them: the
// front end's keyboard and pad names ("RETURN", "CROSS" on a PlayStation pad); headless, each
// binding's own name in capitals ("key:return" is "RETURN"), so a run's texts never depend on
// the machine.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/InputMap.hpp"

namespace Waystrike::Engine {

class ControlNames {
 public:
  /// A device's name for one control ("key:return", "pad0:a"); empty leaves the plain name.
  using Namer = std::function<std::string(std::string_view control)>;

  void SetNamer(Namer namer) { namer_ = std::move(namer); }
  /// A pad reads as pad<slot>: hints show its buttons while it is connected.
  void SetPadConnected(int slot, bool connected);
  bool PadConnected(int slot) const { return pads_.contains(slot); }

  /// One control's name: the device's, else the binding's own in capitals; an axis pair
  /// "key:d|key:a" reads "D/A".
  std::string Name(std::string_view binding) const;
  /// What a hint shows for an input name: its first binding on a connected pad, else its first
  /// key, else its first binding of any kind; an unbound name shows as it is.
  std::string Hint(const InputMap& map, std::string_view name) const;
  /// `text` with each "{Name}" replaced by Hint(map, "Name"); a "{" without its "}" stays.
  std::string Fill(const InputMap& map, std::string_view text) const;

 private:
  std::string NameOne(std::string_view control) const;

  Namer namer_;
  std::set<int> pads_;
};

}  // namespace Waystrike::Engine
