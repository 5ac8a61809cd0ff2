// The final score on an end screen: the score with its accuracy, health and completion bonuses,
// and the rank reached. It arrives with its own change; until then the controller's FinalScore
// ends here and does nothing.
#pragma once

#include "core/ControllerPart.hpp"

namespace Waystrike {

class ScoreScreen : public ControllerPart {
 public:
  using ControllerPart::ControllerPart;

  void FinalScore(Engine::Object* scoreCanvas);
};

}  // namespace Waystrike
