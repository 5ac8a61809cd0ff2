#include "presentation/WSKPanelSwitch.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPanelSwitch::Describe(TypeBuilder<WSKPanelSwitch>& type) {
  type.WAYSTRIKE_FIELD(panel).WAYSTRIKE_FIELD(focusOnClose).WAYSTRIKE_OPERATION(OpenPanel).WAYSTRIKE_OPERATION(ClosePanel);
}
WAYSTRIKE_REGISTER(WSKPanelSwitch)

void WSKPanelSwitch::OpenPanel() {
  if (Object* shown = panel.Get()) shown->SetActive(true);
}

void WSKPanelSwitch::ClosePanel() {
  if (Object* shown = panel.Get()) shown->SetActive(false);
  EventSystem* events = EventSystem::Current(GetWorld());
  if (events != nullptr && focusOnClose.Get() != nullptr) events->SetFocused(focusOnClose.Get());
}

}  // namespace Waystrike
