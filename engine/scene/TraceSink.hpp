// Where the world's trace events go (the command writes them as JSON lines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Waystrike::Engine {

using TraceValue = std::variant<std::int64_t, double, bool, std::string>;
using TraceFields = std::vector<std::pair<std::string, TraceValue>>;

/// Receives trace events.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Record(std::string_view event, const TraceFields& fields) = 0;
};

}  // namespace Waystrike::Engine
