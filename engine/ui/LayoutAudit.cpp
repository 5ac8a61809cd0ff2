/*
 * Lays a world out for one screen size and gathers faults from the resulting rectangles.
 * AuditLayout sets the screen size and the minimum scale, enlists the canvases and runs the
 * layout, in that order, because the rectangles are derived from those settings. Each root canvas
 * that covers the screen is then flattened into a list of elements, which are tested against the
 * screen, their own text and one another. The world keeps the new settings and placements
 * afterwards.
 */
#include "engine/ui/LayoutAudit.hpp"

#include <fmt/format.h>

#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine {
namespace {

/// Half a pixel: rounding, not a fault.
constexpr float kSlack = 0.5f;

struct Element {
  const Object* object;
  RectArea screen;
};

bool Inside(const RectArea& inner, const RectArea& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// Rectangles must intersect by more than the slack on both axes, so neighbours that merely touch
// are not reported.
bool Overlap(const RectArea& a, const RectArea& b) {
  return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
         b.min.y < a.max.y - kSlack;
}

// Plain images and containers are left out, so a background behind a label is no overlap.
bool Shown(const Object& object) {
  const auto* text = object.GetComponent<Text>();
  return (text != nullptr && !text->text.empty()) || object.GetComponent<Button>() != nullptr;
}

std::string Describe(const RectArea& area) {
  return fmt::format("({:.0f}, {:.0f})..({:.0f}, {:.0f})", area.min.x, area.min.y, area.max.x, area.max.y);
}

void Collect(const Object& object, std::vector<Element>& elements) {
  const auto* rect = object.GetComponent<Rect>();
  if (rect != nullptr && Shown(object)) elements.push_back({&object, rect->ScreenRect()});
  // Descends even through objects that were not added themselves, since a container without a Rect
  // may hold texts or buttons.
  for (const Object* child : object.Children()) Collect(*child, elements);
}

void CheckText(const Element& element, const TextBounds& textBounds, std::vector<LayoutFault>& faults) {
  const auto* text = element.object->GetComponent<Text>();
  if (text == nullptr || text->text.empty() || !textBounds) return;
  // The Rect is present because Collect adds no object without one. The box is in the element's
  // own units, before its scale, as the glyph bounds are.
  const Vector2 box = element.object->GetComponent<Rect>()->Size();
  const std::optional<RectArea> glyphs = textBounds(*text, box);
  // A unit of slack: glyph outlines reach a little past the line's measured height.
  if (glyphs && !Inside(*glyphs, {{0, 0}, box}, 1)) {
    faults.push_back({element.object, nullptr,
                      fmt::format("\"{}\" needs {} in its {:.0f} x {:.0f} rect", text->text, Describe(*glyphs), box.x,
                                  box.y)});
  }
}

void CheckCanvas(const Canvas& canvas, Vector2 screen, const TextBounds& textBounds,
                 std::vector<LayoutFault>& faults) {
  std::vector<Element> elements;
  Collect(canvas.GetObject(), elements);
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element& element = elements[i];
    if (!Inside(element.screen, {{0, 0}, screen}, kSlack))
      faults.push_back({element.object, nullptr, "leaves the screen at " + Describe(element.screen)});
    CheckText(element, textBounds, faults);
    // Starting after i reports each overlapping pair once, under the element that comes first in
    // the hierarchy walk.
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const Element& other = elements[j];
      // An ancestor and its descendant are meant to overlap, so neither order of the pair counts.
      if (element.object->IsChildOf(*other.object) || other.object->IsChildOf(*element.object)) continue;
      if (Overlap(element.screen, other.screen))
        faults.push_back({element.object, other.object,
                          fmt::format("at {} overlaps \"{}\" at {}", Describe(element.screen), other.object->Path(),
                                      Describe(other.screen))});
    }
  }
}

/// Every canvas joins the layout, also in a world built without its creation hooks (the checker's).
void Enlist(Object& object, UiLayout& layout) {
  if (auto* canvas = object.GetComponent<Canvas>()) layout.Add(*canvas);
  for (Object* child : object.Children()) Enlist(*child, layout);
}

}  // namespace

std::vector<LayoutFault> AuditLayout(World& world, const CheckedScreen& checked, const TextBounds& textBounds) {
  const Vector2 screen = checked.pixels;
  world.SetScreenSize(screen);
  UiLayout& layout = world.Extension<UiLayout>();
  // Desktop entries have a pixel ratio of 0, which sets the minimum scale to 0 and so also clears
  // a floor left by an earlier phone audit.
  layout.SetMinimumScale(checked.pixelRatio * UiLayout::kPhonePointsPerUnit);
  for (Object* root : world.Roots()) Enlist(*root, layout);
  layout.LayOut();
  std::vector<LayoutFault> faults;
  layout.ForEachRootCanvas([&](Canvas& canvas) {
    // World canvases are skipped because their positions are not screen pixels.
    if (canvas.CoversScreen()) CheckCanvas(canvas, screen, textBounds, faults);
  });
  return faults;
}

}  // namespace Waystrike::Engine
