// The process-wide log: information, warnings and errors, delivered to any number of sinks.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Waystrike::Engine {

enum class LogLevel { Information, Warning, Error };

std::string_view ToString(LogLevel level);

/// A log line receiver; standard error is the default sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  template <class... Args>
  static void Information(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Information, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  /// Turns the standard-error sink on or off (the command keeps it on; captures in tests turn it off).
  static void SetStandardErrorEnabled(bool enabled);
};

/// Keeps every line written while it lives; for tests.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  /// True when some line of the level contains `fragment`.
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  int sinkId_;
};

}  // namespace Waystrike::Engine
