/*
 * Delivers each log line first to standard error, with unprintable text escaped, and then to the
 * registered sinks in the order they were added, with the text as written. The sinks and the
 * standard-error switch live in one static object built on first use, so logging works even from
 * other static constructors. A capture is itself a sink, registered for exactly as long as it
 * lives.
 */
#include "engine/base/Log.hpp"

#include "engine/base/PrintableText.hpp"

#include <cstdio>
#include <vector>

namespace Waystrike::Engine {
namespace {

struct Sinks {
  std::vector<std::pair<int, LogSink>> entries;
  int nextId = 1;
  bool standardError = true;
};

Sinks& GetSinks() {
  static Sinks sinks;
  return sinks;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "information";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enumerators.
  return "error";
}

void Log::Write(LogLevel level, std::string_view text) {
  Sinks& sinks = GetSinks();
  if (sinks.standardError) {
    // Messages quote names and values from files: the terminal sees them escaped.
    const std::string shown = PrintableText(text, Newlines::Keep);
    // A string_view need not end in a zero byte, so the lengths are passed as precisions.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(shown.size()), shown.data());
  }
  // A sink may add or remove sinks; iterate over a snapshot of the count.
  for (std::size_t i = 0; i < sinks.entries.size(); ++i) sinks.entries[i].second(level, text);
}

int Log::AddSink(LogSink sink) {
  Sinks& sinks = GetSinks();
  sinks.entries.emplace_back(sinks.nextId, std::move(sink));
  // Returns the id just stored, then advances; ids start at 1 and removal does not free them for
  // reuse.
  return sinks.nextId++;
}

void Log::RemoveSink(int id) {
  auto& entries = GetSinks().entries;
  std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStandardErrorEnabled(bool enabled) { GetSinks().standardError = enabled; }

// The sink holds `this`, which is why a capture cannot be copied. The text is copied because the
// view may end with the call.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Line& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const Line& line : lines_) count += line.level == level ? 1 : 0;
  return count;
}

}  // namespace Waystrike::Engine
