// Writing trace lines.
#include "app/TraceWriter.hpp"

#include <nlohmann/json.hpp>

#include "app/ValueWriter.hpp"
#include "engine/base/Log.hpp"

namespace Waystrike::App {

using namespace Engine;

TraceWriter::TraceWriter(const World& world, std::ostream& out)
    : world_(world), out_(out), logSink_(Log::AddSink([this](LogLevel level, std::string_view text) {
        if (takeLog_) Record("log line", {{"level", std::string(ToString(level))}, {"text", std::string(text)}});
      })) {}

// The sink's lambda holds `this`, so it must be removed before the writer is gone, or the next log
// line would call into a destroyed object.
TraceWriter::~TraceWriter() { Log::RemoveSink(logSink_); }

void TraceWriter::Record(std::string_view event, const TraceFields& fields) {
  Json line = {{"frame", world_.GetTime().FrameCount()}, {"time", world_.GetTime().TimeSinceStart()}, {"event", event}};
  for (const auto& field : fields) {
    // Each alternative is assigned with its own type, so numbers stay numbers in the line.
    std::visit([&](const auto& held) { line[field.first] = held; }, field.second);
  }
  // An indent of -1 keeps the record on one line. By default dump throws on invalid UTF-8; here
  // the bad bytes are replaced.
  out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

}  // namespace Waystrike::App
