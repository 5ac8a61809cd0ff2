// The layout pass of a world's interface: at the end of each frame, after the game code has
// run and before drawing, every canvas places its elements from their rects and grids.
#pragma once

#include <vector>

#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Rect.hpp"

namespace Waystrike::Engine {

class UiLayout : public WorldExtension {
 public:
  explicit UiLayout(World& world) : world_(world) {}

  /// Canvases join when they are created and leave when destroyed; a second Add changes nothing.
  void Add(Canvas& canvas);
  /// Lays out every canvas now.
  void LayOut();
  void EndFrame() override { LayOut(); }

  /// On a phone a canvas unit takes at least this many points (CSS pixels on the web): the kit's
  /// 48-unit buttons are then 44 points tall and its 16-unit text 14 points, as thumbs and eyes
  /// want them.
  static constexpr float kPhonePointsPerUnit = 0.92f;

  /// The least pixels per canvas unit of every screen canvas, whatever its scale mode says: on
  /// a dense touch screen the front end sets its pixel ratio times the points (CSS pixels) a
  /// unit must take at least, so that a button made for a desktop is a thumb's size there. 0,
  /// the default, sets no floor.
  void SetMinimumScale(float pixelsPerUnit) { minimumScale_ = pixelsPerUnit > 0 ? pixelsPerUnit : 0; }
  float MinimumScale() const { return minimumScale_; }

  /// Calls `visit(Canvas&)` for each live canvas with no canvas above it, in creation order
  /// (later canvases draw over earlier ones).
  template <class F>
  void ForEachRootCanvas(F&& visit) const {
    for (const Ref<Canvas>& canvas : canvases_) {
      if (Canvas* live = canvas.Get(); live != nullptr && IsRoot(*live)) visit(*live);
    }
  }

 private:
  static bool IsRoot(const Canvas& canvas);
  void Visit(Object& object, const RectArea& parentArea);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  float minimumScale_ = 0;
};

}  // namespace Waystrike::Engine
