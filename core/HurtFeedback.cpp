// The hurt overlay.
#include "core/HurtFeedback.hpp"

namespace Waystrike {

void HurtFeedback::HitPlayer() {}

void HurtFeedback::HurtEffect(Engine::Sprite* hurtEffect) { (void)hurtEffect; }

}  // namespace Waystrike
