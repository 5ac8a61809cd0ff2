// The world's switched-on renderers, kept as they switch on and off, so that drawing walks
// them alone instead of every component. A renderer that goes leaves a hole (null) until the
// end of the frame; the list keeps the order in which they switched on.
#pragma once

#include <vector>

#include "engine/scene/WorldExtension.hpp"

namespace Waystrike::Engine {

class Renderer;

class RendererList : public WorldExtension {
 public:
  explicit RendererList(World&) {}
  /// The renderers switched on, holes (null) and all.
  const std::vector<Renderer*>& WithHoles() const { return renderers_; }
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void EndFrame() override;

 private:
  std::vector<Renderer*> renderers_;
  std::size_t holes_ = 0;
};

}  // namespace Waystrike::Engine
