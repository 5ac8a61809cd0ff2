// A 1280×720 screen with one screen canvas, and a helper that puts rect elements on it.
#pragma once

#include <string>

#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

struct RectSpec {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

class UiScene {
 public:
  UiScene() { canvasObject.AddComponent<Canvas>(); }

  /// An element with a rect, under `parent` (the canvas by default), placed at once.
  Object& Element(std::string name, const RectSpec& spec = {}, Object* parent = nullptr) {
    Object& object = world.CreateObject(std::move(name), parent != nullptr ? parent : &canvasObject);
    Rect& rect = object.AddComponent<Rect>();
    rect.anchorMin = spec.anchorMin;
    rect.anchorMax = spec.anchorMax;
    rect.size = spec.size;
    rect.pivot = spec.pivot;
    rect.SetAnchoredPosition(spec.anchoredPosition);
    return object;
  }

  void LayOut() { world.Extension<UiLayout>().LayOut(); }

  static constexpr float kFrame = 1.0f / 60.0f;

  World world;
  Object& canvasObject = world.CreateObject("Canvas");
};

}  // namespace Waystrike::Testing
