// Runs the routines and delayed calls of one world, in start order, once per frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/registry/MessageId.hpp"
#include "engine/routine/Routine.hpp"

namespace Waystrike::Engine {

class Component;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine at once to its first wait; an empty id when it finished right away.
  RoutineId Start(Component& owner, Routine routine, std::string_view name);
  /// Stops one routine; safe from inside it or from a routine it started.
  void Stop(RoutineId id);
  /// Stops every routine of `owner` with that name (all of them when `name` is empty).
  void StopAll(Component& owner, std::string_view name = {});
  bool IsRunning(RoutineId id) const;
  /// Running routines of the world.
  std::size_t RunningCount() const { return running_; }

  void Invoke(Component& owner, MessageId operation, float delay);

  /// Resumes every routine whose wait is over, in start order, then fires due delayed calls.
  void Resume();
  /// Drops everything (the world is going away).
  void Clear();

 private:
  struct Record {
    Routine::Handle handle;
    Handle owner;
    MessageId name;  // interned debug and stop name; empty for unnamed routines
    std::uint32_t generation = 1;
    bool alive = false;
    int running = 0;  // > 0 while on the call stack
    bool stopRequested = false;
  };
  struct DelayedCall {
    Handle owner;
    MessageId operation;
    double start;
    double delay;
    std::uint64_t frame;
  };

  /// Stamps the wait a routine has just suspended on with the clock and frame it began at.
  void NoteWaitStart(Routine::promise_type& promise) const;
  bool IsReady(const Record& record) const;
  void Run(std::uint32_t index);
  void Finish(std::uint32_t index);
  void FireDelayedCalls();

  const Time& time_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // running routines in start order
  std::vector<DelayedCall> delayed_;
  std::vector<DelayedCall> dueCalls_;
  std::size_t running_ = 0;
};

}  // namespace Waystrike::Engine
