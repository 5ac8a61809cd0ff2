// The calibration screen of a pointing device: the first gun whose trigger is pulled is the one
// calibrated; it shoots a mark at each corner and at the centre, and the map fitted to where it
// pointed is stored for that gun and applies at once.
#pragma once

#include <vector>

#include "engine/math/Math.hpp"
#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {
class Text;
}

namespace Waystrike {

class WSKCalibration : public Engine::Component {
  WAYSTRIKE_COMPONENT(WSKCalibration, Engine::Component);

  Engine::Ref<Engine::Object> panel;   ///< shown while calibrating
  Engine::Ref<Engine::Object> mark;    ///< placed on the point to shoot
  Engine::Ref<Engine::Text> words;     ///< what to do now
  float closeDelay = 1.5f;             ///< real seconds the result shows

  /// Shows the screen (a menu button's action); the next gun pulled is the one calibrated.
  void Open();
  void Close();
  bool Running() const { return running_; }

  void Start() override;
  void OnFrame() override;

 private:
  void Take(Engine::Vector2 raw);
  void Finish();
  void ShowStep();

  bool running_ = false;
  int device_ = 0;  // the gun being calibrated, 0 until one is pulled
  std::vector<Engine::Vector2> readings_;
  float closing_ = -1;  // real seconds left before the screen closes; below 0 while open
};

}  // namespace Waystrike
