/*
 * Keeps a renderer's material colours as a list searched by name, and enrols the renderer in the
 * world's RendererList while it is switched on. HasColor, GetColor and SetColor search on each
 * call, while BaseColor and EmissionColor go through FindColors, which remembers two indices into
 * the list. Those indices are used only while the list's storage and length, and the names at
 * those places, are unchanged.
 */
#include "engine/scene/Renderer.hpp"

#include <algorithm>
#include <set>

#include "engine/scene/RendererList.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// One lookup for the reading and the writing side.
template <class List>
auto FindProperty(List& colors, std::string_view property) -> decltype(colors.data()) {
  auto found = std::find_if(colors.begin(), colors.end(),
                            [property](const MaterialColor& entry) { return entry.property == property; });
  return found == colors.end() ? nullptr : &*found;
}

}  // namespace

void MaterialColor::DescribeRecord(RecordBuilder<MaterialColor>& record) {
  record.WAYSTRIKE_FIELD(property).WAYSTRIKE_FIELD(color);
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
  type.WAYSTRIKE_FIELD(shape)
      .WAYSTRIKE_FIELD(model)
      .WAYSTRIKE_FIELD(colors)
      .WAYSTRIKE_FIELD(texture)
      .WAYSTRIKE_FIELD(textureSize)
      .Rule([](const Renderer& renderer, RuleReport& report) {
        if (renderer.textureSize < 0) report.Add("textureSize", "must be 0 (once a face) or more");
        std::set<std::string_view> seen;
        for (const MaterialColor& entry : renderer.colors) {
          // An unnamed entry never enters `seen`, so two of them are reported as unnamed, not as
          // duplicates.
          if (entry.property.empty()) report.Add("colors", "a colour has no property name");
          else if (!seen.insert(entry.property).second) {
            report.Add("colors", "property '" + entry.property + "' is listed more than once");
          }
        }
      });
}

bool Renderer::HasColor(std::string_view property) const { return FindProperty(colors, property) != nullptr; }

Color Renderer::GetColor(std::string_view property) const {
  const MaterialColor* entry = FindProperty(colors, property);
  return entry != nullptr ? entry->color : Color{0, 0, 0, 0};
}

void Renderer::SetColor(std::string_view property, Color color) {
  if (MaterialColor* entry = FindProperty(colors, property)) {
    entry->color = color;
  } else {
    // The longer list no longer matches `colorsCount_`, so FindColors searches again; recolouring
    // in place leaves the remembered slots good.
    colors.push_back({std::string(property), color});
  }
}

void Renderer::FindColors() const {
  // Storage and length are compared before a slot is read, so a remembered index cannot run past a
  // list that has shrunk.
  const bool same = colorsSeen_ == colors.data() && colorsCount_ == colors.size();
  // The same storage may hold other names after a whole-list assignment.
  if (same && (baseSlot_ < 0 || colors[static_cast<std::size_t>(baseSlot_)].property == "_Color") &&
      (emissionSlot_ < 0 || colors[static_cast<std::size_t>(emissionSlot_)].property == "_EmissionColor")) {
    return;
  }
  colorsSeen_ = colors.data();
  colorsCount_ = colors.size();
  const auto slot = [this](std::string_view property) {
    const MaterialColor* entry = FindProperty(colors, property);
    // With "_Shine" and "_Color" listed in that order, `baseSlot_` becomes 1 and `emissionSlot_`
    // −1, which EmissionColor answers with transparent black.
    return entry != nullptr ? static_cast<int>(entry - colors.data()) : -1;
  };
  baseSlot_ = slot("_Color");
  emissionSlot_ = slot("_EmissionColor");
}

Color Renderer::BaseColor() const {
  FindColors();
  return baseSlot_ >= 0 ? colors[static_cast<std::size_t>(baseSlot_)].color : Color{};
}

Color Renderer::EmissionColor() const {
  FindColors();
  return emissionSlot_ >= 0 ? colors[static_cast<std::size_t>(emissionSlot_)].color : Color{0, 0, 0, 0};
}

Renderer::~Renderer() {
  // A renderer still listed must leave before its memory goes, or the list would keep a dangling
  // pointer; after OnSwitchedOff there is nothing left to undo.
  if (listSlot_ == kUnlisted) return;
  if (RendererList* list = GetWorld().FindExtension<RendererList>()) list->Remove(*this);
}

void Renderer::OnSwitchedOn() { GetWorld().Extension<RendererList>().Add(*this); }

void Renderer::OnSwitchedOff() { GetWorld().Extension<RendererList>().Remove(*this); }

WAYSTRIKE_REGISTER(Renderer)

}  // namespace Waystrike::Engine
