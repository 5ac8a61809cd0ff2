// "Press to join" on the start menu: a pointing device that no one holds goes to the first
// player without one when its trigger is pulled; the text shows who holds what.
#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "presentation/WSKCalibration.hpp"

namespace Waystrike::Engine {
class Text;
}

namespace Waystrike {

class WSKPointerJoin : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKPointerJoin, Engine::Component);

  Engine::Ref<Engine::Text> words;               ///< the players' devices; empty without any
  Engine::Ref<WSKCalibration> calibration;       ///< while it runs, a pull calibrates, not joins

  void OnFrame() override;

 private:
  std::string Shown() const;
};

}  // namespace Waystrike
