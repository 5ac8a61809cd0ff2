/*
 * Stores each renderer's index in its own `listSlot_`, so Remove needs no search and EndFrame
 * rewrites the indices as it closes the holes.
 */
#include "engine/scene/RendererList.hpp"

#include "engine/scene/Renderer.hpp"

namespace Waystrike::Engine {

void RendererList::Add(Renderer& renderer) {
  if (renderer.listSlot_ != Renderer::kUnlisted) return;
  renderer.listSlot_ = renderers_.size();
  renderers_.push_back(&renderer);
}

void RendererList::Remove(Renderer& renderer) {
  if (renderer.listSlot_ == Renderer::kUnlisted) return;
  renderers_[renderer.listSlot_] = nullptr;
  renderer.listSlot_ = Renderer::kUnlisted;
  ++holes_;
}

void RendererList::EndFrame() {
  if (holes_ == 0) return;
  // [A, null, B] becomes [A, B] with B's slot now 1; `kept` never passes the reading position, so
  // no unread entry is overwritten.
  std::size_t kept = 0;
  for (Renderer* renderer : renderers_) {
    if (renderer == nullptr) continue;
    renderer->listSlot_ = kept;
    renderers_[kept++] = renderer;
  }
  renderers_.resize(kept);
  holes_ = 0;
}

}  // namespace Waystrike::Engine
