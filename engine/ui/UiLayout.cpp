/*
 * Places interface elements by walking down from each root canvas. LayOut holds screen canvases at
 * the origin with their scale, then Visit turns each parent's area into the areas of its children.
 * A canvas nested in another is reached through its root's walk, so it is not started separately.
 */
#include "engine/ui/UiLayout.hpp"

#include <algorithm>

#include "engine/ui/GridLayout.hpp"

namespace Waystrike::Engine {
namespace {

// Keeps a screen canvas where its elements' world positions are their pixel positions.
void HoldAtOrigin(Object& object, float scale) {
  if (object.Position() != Vector3{0, 0, 0}) object.SetPosition({0, 0, 0});
  if (object.Rotation() != Math::Identity()) object.SetRotation(Math::Identity());
  if (const Vector3 scaled{scale, scale, 1}; object.LocalScale() != scaled) object.SetLocalScale(scaled);
}

}  // namespace

void UiLayout::Add(Canvas& canvas) {
  const bool known = std::any_of(canvases_.begin(), canvases_.end(),
                                 [&canvas](const Ref<Canvas>& each) { return each.Get() == &canvas; });
  if (!known) canvases_.emplace_back(&canvas);
}

void UiLayout::LayOut() {
  // Has to come before the loop, which dereferences each Ref without a null test.
  std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
  for (const Ref<Canvas>& canvas : canvases_) {
    Canvas& live = *canvas;
    if (!IsRoot(live)) continue;
    if (live.CoversScreen()) HoldAtOrigin(live.GetObject(), live.ScaleFor(world_.ScreenSize()));
    Visit(live.GetObject(), Rect::AreaOf(live.GetObject()));
  }
}

bool UiLayout::IsRoot(const Canvas& canvas) {
  const Object* parent = canvas.GetObject().Parent();
  return parent == nullptr || Canvas::Of(*parent) == nullptr;
}

void UiLayout::Visit(Object& object, const RectArea& parentArea) {
  auto* rect = object.GetComponent<Rect>();
  // Without a Rect the parent's area is not used: the object's own area is what its grid and
  // children receive.
  RectArea area = rect != nullptr ? rect->Place(parentArea) : Rect::AreaOf(object);
  if (auto* grid = object.GetComponent<GridLayout>()) grid->Arrange(area);
  for (Object* child : object.Children()) Visit(*child, area);
}

}  // namespace Waystrike::Engine
