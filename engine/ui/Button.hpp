// An interface button: a click runs the level-authored actions, then the actions that code
// added at run time. Clearing removes only the run-time ones, so authored wiring survives.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Action.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

class Button : public Component {
  WAYSTRIKE_COMPONENT(Button, Component);

  std::vector<Action> onClick;
  bool interactable = true;

  /// Adds an action to run after the authored ones on each click.
  void AddRunTimeClick(std::function<void()> action);
  void ClearRunTimeClicks() { runTimeClicks_.clear(); }
  std::size_t RunTimeClickCount() const { return runTimeClicks_.size(); }
  /// A press and release: runs the authored then the run-time actions, in the order they were
  /// added. False, doing nothing, when the button is hidden, disabled or not interactable.
  bool Click();
  /// Whether a press would do something now.
  bool Clickable() const { return interactable && IsActiveAndEnabled(); }

 private:
  std::vector<std::function<void()>> runTimeClicks_;
};

}  // namespace Waystrike::Engine
