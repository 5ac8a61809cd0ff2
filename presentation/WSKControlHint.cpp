// The hint's words filled with the names of the controls bound now.
#include "presentation/WSKControlHint.hpp"

#include "engine/scene/World.hpp"
#include "engine/services/Platform.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike {

using namespace Engine;

void WSKControlHint::Describe(TypeBuilder<WSKControlHint>& type) { type.WAYSTRIKE_FIELD(text); }
WAYSTRIKE_REGISTER(WSKControlHint)

void WSKControlHint::Start() { Show(); }

// Again each frame: a pad connected or unplugged mid-screen changes the names.
void WSKControlHint::OnFrame() { Show(); }

void WSKControlHint::Show() {
  if (GetWorld().Extension<Platform>().IsMobile()) return;
  Text* words = GetObject().GetComponent<Text>();
  if (words == nullptr) return;
  const Input& input = GetWorld().GetInput();
  std::string shown = input.Names().Fill(input.Map(), text);
  if (words->text != shown) words->text = std::move(shown);
}

}  // namespace Waystrike
