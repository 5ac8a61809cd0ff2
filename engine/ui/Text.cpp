/*
 * Binds the label's fields by name, so that level data can set them, and registers the type.
 */
#include "engine/ui/Text.hpp"

namespace Waystrike::Engine {

void Text::Describe(TypeBuilder<Text>& type) {
  type.WAYSTRIKE_FIELD(text)
      .WAYSTRIKE_FIELD(fontSize)
      .WAYSTRIKE_FIELD(color)
      .WAYSTRIKE_FIELD(alignment)
      .WAYSTRIKE_FIELD(blocksPointer);
}

WAYSTRIKE_REGISTER(Text)

}  // namespace Waystrike::Engine
