// Cover at a waypoint with a hiding object: the hide button, player 1's cover input, and the
// hiding routines, which slide the view into cover and back and are started by name so that
// each can stop the other.
#pragma once

#include "core/ControllerPart.hpp"
#include "engine/registry/Name.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {
class Button;
class Object;
}  // namespace Waystrike::Engine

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

  /// Slides player 1 into the current waypoint's cover; within about 0.5 s of scaled time.
  Engine::Routine StartHiding();
  /// Slides player 1 back to the current waypoint, out of cover.
  Engine::Routine StopHiding();

 private:
  Engine::Object* HideButton() const;
  Engine::Button* HideButtonClicks() const;
  /// Leaves the hide button with the one click action that starts `routine`.
  void SetClick(Engine::RoutineName routine);
  /// Upside down while hiding, and the words for hiding in place of the label where the button has them.
  void ShowHiding(bool hiding);
  /// One slide step of player 1 toward `goal`; lowers `timeout` and returns the frame time.
  float SlideStep(Engine::Object& view, const Engine::Object& goal, float& timeout) const;

  // While a StartHiding or StopHiding routine runs; a second start of the same one is ignored, so
  // that the start of every frame while the cover is off leaves the slide under way alone.
  bool slidingIn_ = false;
  bool slidingOut_ = false;
};

}  // namespace Waystrike
