// An interface image: a sprite tinted by a colour, drawn filled from the left up to its fill
// amount. It is shown while the component is enabled.
#pragma once

#include "engine/base/Asset.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace Waystrike::Engine {

class Image : public Component {
  WAYSTRIKE_COMPONENT(Image, Component);

  AssetRef<Sprite> sprite;
  Color color;
  /// Whether the image counts for the pointer-over-interface test (off for crosshairs and
  /// splashes that must not block shooting).
  bool blocksPointer = true;

  /// Part of the width shown, 0..1.
  float FillAmount() const { return fillAmount_; }
  /// Clamps to 0..1; a value that is not a number is refused with an error log.
  void SetFillAmount(float amount);

  void OnCreated() override;
  void OnValueChanged() override;

 private:
  float fillAmount_ = 1;
};

}  // namespace Waystrike::Engine
