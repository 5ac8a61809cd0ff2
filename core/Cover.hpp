// Cover at a waypoint with a hiding object: the hide button, player 1's cover input, and the
// hiding routines. The routines arrive with their own change; until then they do nothing.
#pragma once

#include "core/ControllerPart.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {
class Object;
}

namespace Waystrike {

class WSKPlayer;
class WSKWaypoint;

class Cover : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  /// On arrival at a waypoint with cover: shows the hide button, hides at once with autoHide,
  /// and lets the button toggle cover.
  void Offer();
  void SetHideButton(bool on);
  /// Each frame at a waypoint with cover, while the view stands still.
  void ReadInput(const WSKWaypoint& waypoint, const WSKPlayer& player1);

  Engine::Routine StartHiding();
  Engine::Routine StopHiding();

 private:
  Engine::Object* HideButton() const;
};

}  // namespace Waystrike
