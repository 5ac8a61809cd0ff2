/*
 * Flips the panel's own active flag on each TogglePanel call, and does nothing while no panel is
 * set.
 */
#include "presentation/WSKPanelSwitch.hpp"

#include "engine/scene/Object.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPanelSwitch::Describe(TypeBuilder<WSKPanelSwitch>& type) {
  type.WAYSTRIKE_FIELD(panel).WAYSTRIKE_OPERATION(TogglePanel);
}
WAYSTRIKE_REGISTER(WSKPanelSwitch)

void WSKPanelSwitch::TogglePanel() {
  if (Object* shown = panel.Get()) shown->SetActive(!shown->ActiveSelf());
}

}  // namespace Waystrike
