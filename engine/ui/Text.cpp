#include "engine/ui/Text.hpp"

namespace Waystrike::Engine {

void Text::Describe(TypeBuilder<Text>& type) {
  type.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("blocksPointer", &Text::blocksPointer);
}

WAYSTRIKE_REGISTER(Text)

}  // namespace Waystrike::Engine
