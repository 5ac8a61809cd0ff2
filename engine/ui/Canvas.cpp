/*
 * Finds the canvas an object belongs to and tells outermost screen canvases from nested ones. Each
 * canvas adds itself to the world's UiLayout on creation, which is how the layout pass reaches it.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) { type.WAYSTRIKE_FIELD(mode); }

bool Canvas::CoversScreen() const {
  const Object* parent = GetObject().Parent();
  // The search starts at the parent, since from its own object it would find this canvas.
  return mode == CanvasMode::Screen && (parent == nullptr || Of(*parent) == nullptr);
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
