// The run trace: every world event and every log line as one JSON line
// { "frame": F, "time": T, "event": KIND, ... }.
#pragma once

#include <ostream>

#include "engine/scene/World.hpp"

namespace Waystrike::App {

class TraceWriter : public Engine::TraceSink {
 public:
  /// Starts taking log lines too; `world` gives the frame and time of each line.
  TraceWriter(const Engine::World& world, std::ostream& out);
  ~TraceWriter() override;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void Record(std::string_view event, const Engine::TraceFields& fields) override;
  /// Log lines are left out while off (the window's own start-up, which a headless run lacks).
  void TakeLogLines(bool take) { takeLog_ = take; }

 private:
  const Engine::World& world_;
  std::ostream& out_;
  int logSink_;
  bool takeLog_ = true;
};

}  // namespace Waystrike::App
