// The on-screen controls of a touch screen, for what has no finger gesture: pause, cover in and
// out (the control stays up while cover is near and says which way it goes), reload at any time,
// use and switch items, switch weapons. They act for player 1 and show only on a phone; a level
// places them with its canvases (content/templates/touch-controls), its buttons calling these.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike {

class WSKGameController;
class WSKPlayer;

class WSKTouchControls : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKTouchControls, Engine::Component);

  /// The cover control's words: into cover, and back out of it.
  std::string hideLabel = "HIDE";
  std::string leaveLabel = "OUT";

  /// Off unless the platform is a phone.
  void Start() override;
  /// Shows the cover control where there is cover and names its way (the level's own hide
  /// button gives way to it); hides all while paused.
  void OnFrame() override;

  void PressPause();
  void PressCover();
  /// Refills the player's own gun whenever it is not full (a picked-up weapon has no spare load).
  void PressReload();
  void PressUseItem();
  void PressNextItem();
  void PressNextWeapon();

 private:
  WSKGameController* Controller() const;
  /// Player 1 while the game goes on: not paused, not over, alive; else null.
  WSKPlayer* Player() const;
  void Show(const char* child, bool on) const;
};

}  // namespace Waystrike
