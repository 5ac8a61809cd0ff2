// The limits of a JSON text, apart from the parser so that the level loader's public options
// can name them without bringing in the JSON library.
#pragma once

#include <cstddef>

namespace Waystrike::Engine {

struct JsonLimits {
  int maxDepth = 64;  // nesting of JSON arrays and objects
  std::size_t maxStringLength = 1u << 16;
  std::size_t maxKeysPerObject = 4096;
};

}  // namespace Waystrike::Engine
