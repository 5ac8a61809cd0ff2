// The interface's event system: its presence tells menus that focus can be given, it holds
// the focused element, and the "submit" input presses the focused button.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

class EventSystem : public Component {
  WAYSTRIKE_COMPONENT(EventSystem, Component);

  /// Input button that clicks the focused button; empty for none.
  std::string submitButton = "Submit";

  /// The first enabled event system of a switched-on object, or null.
  static EventSystem* Current(World& world);

  Object* Focused() const { return focused_.Get(); }
  /// Null clears the focus.
  void SetFocused(Object* element) { focused_ = element; }

  void OnFrame() override;

 private:
  Ref<Object> focused_;
};

}  // namespace Waystrike::Engine
