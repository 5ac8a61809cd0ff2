// The quick JSON reader against the careful path: whatever the quick one accepts, the library
// accepts too, within the limits, to the very same values and number kinds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/files/JsonReader.hpp"

namespace {

using Waystrike::Engine::Json;

bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Same(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    for (auto one = a.begin(), other = b.begin(); one != a.end(); ++one, ++other) {
      if (one.key() != other.key() || !Same(*one, *other)) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Small limits, so that short inputs reach them.
  const Waystrike::Engine::JsonLimits limits{8, 32, 8};
  const std::optional<Json> quick = Waystrike::Engine::ReadCleanJson(text, limits);
  Waystrike::Engine::JsonProblem problem;
  const std::optional<Json> careful = Waystrike::Engine::ParseJsonCarefully(text, limits, problem);
  if (quick && (!careful || !Same(*quick, *careful))) std::abort();
  return 0;
}
