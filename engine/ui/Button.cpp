#include "engine/ui/Button.hpp"

namespace Waystrike::Engine {

void Button::Describe(TypeBuilder<Button>& type) {
  type.WAYSTRIKE_FIELD(onClick)
      .WAYSTRIKE_FIELD(interactable);
}

void Button::AddRunTimeClick(std::function<void()> action) {
  if (action) runTimeClicks_.push_back(std::move(action));
}

bool Button::Click() {
  if (!Clickable()) return false;
  InvokeAll(onClick);
  // An action may clear or add actions of this button (cover toggling does), so the click
  // runs the list as it stood when it began.
  std::vector<std::function<void()>> clicks = runTimeClicks_;
  for (const auto& click : clicks) click();
  return true;
}

WAYSTRIKE_REGISTER(Button)

}  // namespace Waystrike::Engine
