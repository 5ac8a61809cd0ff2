// The final score and rank.
#include "core/ScoreScreen.hpp"

namespace Waystrike {

void ScoreScreen::FinalScore(Engine::Object* scoreCanvas) { (void)scoreCanvas; }

}  // namespace Waystrike
