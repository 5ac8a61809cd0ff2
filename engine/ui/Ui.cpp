/*
 * Answers which interface element lies under a pixel, and clicks buttons by object path. TopmostAt
 * goes through the layout's root screen canvases in drawing order and keeps the last
 * pointer-blocking element that covers the pixel. OverInterface and ButtonAt both start from that
 * one hit, so they agree on what stops a press. ClickButtonByPath uses no position at all: it
 * finds the object, then relies on the button's own Clickable and Click.
 */
#include "engine/ui/Ui.hpp"

#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine::Ui {
namespace {

bool BlocksPointer(const Object& object) {
  const auto* image = object.GetComponent<Image>();
  const auto* text = object.GetComponent<Text>();
  const auto* button = object.GetComponent<Button>();
  return (image != nullptr && image->Enabled() && image->blocksPointer) ||
         (text != nullptr && text->Enabled() && text->blocksPointer) || (button != nullptr && button->Enabled());
}

bool Covers(const Object& object, Vector2 pixel) {
  const auto* rect = object.GetComponent<Rect>();
  return rect != nullptr && rect->Covers(pixel);
}

// Depth first in drawing order, skipping switched-off objects, switched-off canvases and world
// canvases nested in a screen one.
template <class F>
void VisitShown(Object& object, F& visit) {
  // Checking the object's own switch is enough: the walk starts at a canvas already active in the
  // hierarchy, and returning here drops the whole subtree.
  if (!object.ActiveSelf()) return;
  if (const auto* canvas = object.GetComponent<Canvas>();
      canvas != nullptr && (!canvas->Enabled() || canvas->mode == CanvasMode::World)) {
    return;
  }
  visit(object);
  for (Object* child : object.Children()) VisitShown(*child, visit);
}

/// The topmost element at `pixel` that blocks the pointer, or null.
Object* TopmostAt(World& world, Vector2 pixel) {
  const auto* layout = world.FindExtension<UiLayout>();
  if (layout == nullptr) return nullptr;
  Object* topmost = nullptr;
  auto consider = [&topmost, pixel](Object& object) {
    // There is no early exit, because a later match draws over an earlier one. When a panel and
    // its child both cover the pixel, the child replaces the panel.
    if (BlocksPointer(object) && Covers(object, pixel)) topmost = &object;
  };
  layout->ForEachRootCanvas([&consider](Canvas& canvas) {
    if (canvas.CoversScreen() && canvas.GetObject().ActiveInHierarchy()) VisitShown(canvas.GetObject(), consider);
  });
  return topmost;
}

// Meant for a button whose Clickable() is false; the last answer is simply what remains after the
// other two.
std::string_view WhyNotClickable(const Button& button) {
  if (!button.GetObject().ActiveInHierarchy()) return "switched off";
  if (!button.Enabled()) return "disabled";
  return "not interactable";
}

}  // namespace

bool PointerOverInterface(World& world) { return OverInterface(world, world.GetInput().PointerPosition()); }

bool OverInterface(World& world, Vector2 pixel) { return TopmostAt(world, pixel) != nullptr; }

Button* ButtonAt(World& world, Vector2 pixel) {
  for (Object* at = TopmostAt(world, pixel); at != nullptr; at = at->Parent()) {
    // A disabled button is passed over and the climb goes on to its parent.
    if (auto* button = at->GetComponent<Button>(); button != nullptr && button->Enabled()) return button;
    // Tested after the button, so a Button on the canvas object itself still counts, but the climb
    // never goes past the nearest canvas.
    if (at->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

bool ClickButtonByPath(World& world, std::string_view path) {
  Object* object = world.FindByPath(path);
  if (object == nullptr) {
    Log::Error("click on \"{}\": no object at that path", path);
    return false;
  }
  auto* button = object->GetComponent<Button>();
  if (button == nullptr) {
    Log::Error("click on \"{}\": the object has no Button", path);
    return false;
  }
  if (!button->Clickable()) {
    Log::Warning("click on \"{}\": the button is {}, nothing happens", path, WhyNotClickable(*button));
    return false;
  }
  return button->Click();
}

}  // namespace Waystrike::Engine::Ui
