/*
 * Once, at its start and only on a mobile platform, replaces the words of its object's Text or,
 * with `text` empty, switches the whole object off.
 */
#include "presentation/WSKPhoneText.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike {

using namespace Engine;

void WSKPhoneText::Describe(TypeBuilder<WSKPhoneText>& type) { type.WAYSTRIKE_FIELD(text); }
WAYSTRIKE_REGISTER(WSKPhoneText)

void WSKPhoneText::Start() {
  if (!GetWorld().Extension<Platform>().IsMobile()) return;
  if (text.empty()) {
    GetObject().SetActive(false);
  } else if (auto* words = GetObject().GetComponent<Text>()) {
    words->text = text;
  }
}

}  // namespace Waystrike
