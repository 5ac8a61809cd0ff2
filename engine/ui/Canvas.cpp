/*
 * Turns a screen size in pixels into a canvas's scale and tells which canvases span the screen.
 * The scale comes from the canvas's own mode and is then raised to a floor kept by the world's
 * UiLayout, which a canvas joins when it is created. Field rules report bad authored values, and
 * the scale code still falls back to 1 on a bad factor or reference size, so it does not rely on
 * those rules having run.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine {
namespace {

bool Positive(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.WAYSTRIKE_FIELD(mode)
      .WAYSTRIKE_FIELD(scaleMode)
      .WAYSTRIKE_FIELD(scaleFactor)
      .WAYSTRIKE_FIELD(referenceResolution)
      .WAYSTRIKE_FIELD(screenMatchMode)
      .WAYSTRIKE_FIELD(matchWidthOrHeight)
      .WAYSTRIKE_FIELD(minimumHeight)
      .Rule([](const Canvas& canvas, RuleReport& report) {
        // Written as a negated test so that NaN, which fails every comparison, is reported too.
        if (!(canvas.minimumHeight >= 0 && std::isfinite(canvas.minimumHeight)))
          report.Add("minimumHeight", "a minimum height must be 0 (none) or above");
        if (!Positive(canvas.scaleFactor)) report.Add("scaleFactor", "the scale factor must be above 0");
        if (!Positive(canvas.referenceResolution.x) || !Positive(canvas.referenceResolution.y))
          report.Add("referenceResolution", "a reference resolution must be above 0 in width and height");
        if (!(canvas.matchWidthOrHeight >= 0 && canvas.matchWidthOrHeight <= 1))
          report.Add("matchWidthOrHeight", "the match must lie between 0 (width) and 1 (height)");
      });
}

bool Canvas::CoversScreen() const {
  const Object* parent = GetObject().Parent();
  // The search starts at the parent, since from this object it would find this canvas itself.
  return mode == CanvasMode::Screen && (parent == nullptr || Of(*parent) == nullptr);
}

float Canvas::ScaleFor(Vector2 pixels) const {
  const UiLayout* layout = GetWorld().FindExtension<UiLayout>();
  float floor = layout != nullptr ? layout->MinimumScale() : 0.0f;
  // Caps the floor so that it leaves minimumHeight units: 1170 pixels high with a minimum of 400
  // caps a floor of 3.5 at 2.925. The canvas's own scale still wins if larger.
  if (minimumHeight > 0 && std::isfinite(minimumHeight) && pixels.y > 0) floor = std::min(floor, pixels.y / minimumHeight);
  return std::max(ScreenScaleFor(pixels), floor);
}

float Canvas::ScreenScaleFor(Vector2 pixels) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1;
  const Vector2 reference = referenceResolution;
  if (!Positive(reference.x) || !Positive(reference.y) || !Positive(pixels.x) || !Positive(pixels.y)) return 1;
  const float wide = pixels.x / reference.x;
  const float high = pixels.y / reference.y;
  switch (screenMatchMode) {
    // For 1920 x 720 pixels against 1280 x 720 the ratios are 1.5 and 1: Expand takes 1 and shows
    // the whole reference, Shrink takes 1.5 and leaves 1280 x 480 units.
    case ScreenMatchMode::Expand: return std::min(wide, high);
    case ScreenMatchMode::Shrink: return std::max(wide, high);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blended in powers of two, so that a match of 0.5 treats a screen twice as wide and half as
  // high as the reference like the reference itself.
  const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
  return std::exp2(std::lerp(std::log2(wide), std::log2(high), match));
}

Canvas* Canvas::Of(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->Parent()) {
    if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

void Canvas::OnCreated() { GetWorld().Extension<UiLayout>().Add(*this); }

WAYSTRIKE_REGISTER(Canvas)

}  // namespace Waystrike::Engine
