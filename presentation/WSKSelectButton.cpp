// Focus on switch-on, when there is an event system to hold it.
#include "presentation/WSKSelectButton.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Waystrike {

using namespace Engine;

void WSKSelectButton::Describe(TypeBuilder<WSKSelectButton>& type) { type.WAYSTRIKE_FIELD(selectedButton); }
WAYSTRIKE_REGISTER(WSKSelectButton)

void WSKSelectButton::OnSwitchedOn() {
  Object* button = selectedButton.Get();
  EventSystem* events = EventSystem::Current(GetWorld());
  if (button != nullptr && events != nullptr) events->SetFocused(button);
}

}  // namespace Waystrike
