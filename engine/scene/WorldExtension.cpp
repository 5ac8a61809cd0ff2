/*
 * Hands out slot numbers, counting up from zero without reuse.
 */
#include "engine/scene/WorldExtension.hpp"

namespace Waystrike::Engine {

std::size_t Detail::NextExtensionSlot() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace Waystrike::Engine
