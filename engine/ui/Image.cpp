#include "engine/ui/Image.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/Object.hpp"

namespace Waystrike::Engine {

void Image::Describe(TypeBuilder<Image>& type) {
  type.WAYSTRIKE_FIELD(sprite)
      .WAYSTRIKE_FIELD(color)
      .WAYSTRIKE_FIELD(blocksPointer)
      .Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Error("Image on \"{}\": fill amount {} refused, it must be a number", GetObject().Path(), amount);
    return;
  }
  fillAmount_ = Math::Clamp01(amount);
}

// Level data writes the field directly, so the range is enforced once it is in.
void Image::OnCreated() { SetFillAmount(fillAmount_); }

void Image::OnValueChanged() { SetFillAmount(fillAmount_); }

WAYSTRIKE_REGISTER(Image)

}  // namespace Waystrike::Engine
