/*
 * Turns the submit input into a click on the focused button. The focus may be null or lack a
 * button, and then the input does nothing.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"

namespace Waystrike::Engine {

void EventSystem::Describe(TypeBuilder<EventSystem>& type) {
  type.WAYSTRIKE_FIELD(submitButton).Field("focused", &EventSystem::focused_);
}

EventSystem* EventSystem::Current(World& world) { return world.FindFirst<EventSystem>(); }

void EventSystem::OnFrame() {
  Object* focused = Focused();
  if (focused == nullptr || submitButton.empty() || !GetWorld().GetInput().GetButtonDown(submitButton)) return;
  // Click itself refuses a hidden, disabled or non-interactable button, so the focus needs no
  // check here.
  if (auto* button = focused->GetComponent<Button>()) button->Click();
}

WAYSTRIKE_REGISTER(EventSystem)

}  // namespace Waystrike::Engine
