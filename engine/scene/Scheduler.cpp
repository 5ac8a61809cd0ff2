/*
 * Keeps coroutines in reusable records and resumes those whose wait is over, then fires delayed
 * calls that have come due. Start runs a routine to its first suspension; after that Resume drives
 * it through IsReady and Run until Finish destroys its frame. An id pairs a record index with a
 * generation, so ids of finished routines stop matching once the record is reused. Owners are held
 * as handles and resolved when needed, since they may be gone by then. Routine code can call back
 * into the scheduler, so records are looked up again after it has run.
 */
#include "engine/scene/Scheduler.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/registry/Registry.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Time.hpp"

namespace Waystrike::Engine {
namespace {

// Frame times are summed in floating point; a wait of exactly N frames must not slip a frame.
constexpr double kTimeTolerance = 1e-6;

// A wait of 1 second passes at 0.9999995 elapsed but not at 0.99999. Zero or negative waits pass
// here at once, and it is the callers' frame check that holds them to a later frame.
bool Elapsed(double now, double start, double seconds) {
  // The clock must have moved at all: the tolerance must not let a wait pass while time stands still.
  return seconds <= 0 || (now > start && now - start >= seconds - kTimeTolerance);
}

}  // namespace

Scheduler::~Scheduler() { Clear(); }

// Takes the coroutine out of the routine, so every path from here must either store the handle in
// a record or destroy it.
RoutineId Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (!owner.GetObject().ActiveInHierarchy()) {
    Log::Error("routine \"{}\" not started: object \"{}\" is switched off", name, owner.GetObject().Path());
    handle.destroy();
    return {};
  }
  std::uint32_t index = 0;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.push_back({});
  }
  Record& record = records_[index];
  record.handle = handle;
  record.owner = owner.SelfHandle();
  record.name = name.empty() ? MessageId() : MessageId::Intern(name);
  record.alive = true;
  record.running = 0;
  record.stopRequested = false;
  ++owner.routineCount_;
  ++running_;
  // Listed before the first run, so that routines it starts come after it in the order.
  order_.push_back(index);
  // Copied before Run: finishing raises the generation, and nested starts may move the records.
  const RoutineId id{index, record.generation};
  Run(index);
  return IsRunning(id) ? id : RoutineId{};
}

bool Scheduler::IsRunning(RoutineId id) const {
  if (!id || id.index >= records_.size()) return false;
  const Record& record = records_[id.index];
  return record.alive && record.generation == id.generation && !record.stopRequested;
}

// An id whose generation no longer matches is ignored, so stopping a finished routine cannot hit
// the one that took over its slot.
void Scheduler::Stop(RoutineId id) {
  if (!id || id.index >= records_.size()) return;
  Record& record = records_[id.index];
  if (!record.alive || record.generation != id.generation) return;
  if (record.running > 0) {
    // It is on the call stack: it finishes when it next suspends.
    record.stopRequested = true;
  } else {
    Finish(id.index);
  }
}

// Finished routines stay in the order until the next Resume, hence the check for live records.
// Walking by index stays valid should the order grow while a routine is being stopped.
void Scheduler::StopAll(Component& owner, std::string_view name) {
  if (owner.routineCount_ == 0) return;
  MessageId wanted;
  if (!name.empty()) {
    wanted = MessageId(name);
    if (!wanted) return;  // no routine was ever started under that name
  }
  const Handle ownerHandle = owner.SelfHandle();
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const std::uint32_t index = order_[i];
    const Record& record = records_[index];
    if (!record.alive || record.owner != ownerHandle) continue;
    if (!name.empty() && record.name != wanted) continue;
    Stop({index, record.generation});
  }
}

// The frame is stored beside the time so that even a call with no delay waits for a later frame.
void Scheduler::Invoke(Component& owner, MessageId operation, float delay) {
  delayed_.push_back({owner.SelfHandle(), operation, time_.TimeSinceStart(), delay, time_.FrameCount()});
}

void Scheduler::NoteWaitStart(Routine::promise_type& promise) const {
  promise.waitFrame = time_.FrameCount();
  promise.waitStart = promise.waitKind == WaitKind::RealSeconds ? time_.RealTimeSinceStart() : time_.TimeSinceStart();
}

bool Scheduler::IsReady(const Record& record) const {
  const Routine::promise_type& promise = record.handle.promise();
  // A routine that suspended in frame 10 is looked at again in frame 11 at the earliest, even when
  // its wait is 0 seconds.
  if (time_.FrameCount() <= promise.waitFrame) return false;
  switch (promise.waitKind) {
    case WaitKind::ScaledSeconds: return Elapsed(time_.TimeSinceStart(), promise.waitStart, promise.waitSeconds);
    case WaitKind::RealSeconds: return Elapsed(time_.RealTimeSinceStart(), promise.waitStart, promise.waitSeconds);
    case WaitKind::NextFrame:
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::Run(std::uint32_t index) {
  // The handle is copied out because the record may move in memory while the coroutine runs.
  Routine::Handle handle = records_[index].handle;
  ++records_[index].running;
  handle.resume();
  // Routines started inside the resume may have grown records_: look the record up again.
  Record& record = records_[index];
  --record.running;
  if (!record.alive) return;
  if (handle.done() || record.stopRequested) {
    Finish(index);
  } else {
    NoteWaitStart(handle.promise());
  }
}

// The order of steps matters. The record is marked dead, its generation raised and its handle
// cleared before the coroutine frame is destroyed, so destructors of the routine's locals that
// call back find a finished routine. The index stays in the order until Resume recycles it.
void Scheduler::Finish(std::uint32_t index) {
  Record& record = records_[index];
  record.alive = false;
  record.stopRequested = false;
  --running_;
  // Wraps from the highest value to 1, so a record's generation is never 0.
  if (++record.generation == 0) record.generation = 1;
  if (auto* owner = static_cast<Component*>(HandleTable::Resolve(record.owner))) --owner->routineCount_;
  Routine::Handle handle = record.handle;
  record.handle = {};
  handle.destroy();
}

void Scheduler::Resume() {
  // The count is fixed up front: routines started during this pass have already run to their first
  // wait and must not be resumed again in it.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = order_[i];
    const Record& record = records_[index];
    if (!record.alive || record.running > 0 || record.stopRequested || !IsReady(record)) continue;
    Run(index);
  }
  FireDelayedCalls();
  // Slots are recycled only here, so an index is never in the order twice.
  std::erase_if(order_, [this](std::uint32_t index) {
    if (records_[index].alive) return false;
    free_.push_back(index);
    return true;
  });
}

void Scheduler::FireDelayedCalls() {
  // Due calls are moved to their own list before any is fired, because an operation may call
  // Invoke and so add to the list being filtered. A call made at time 2.0 with a delay of 0.5 is
  // due once the clock reaches 2.5 in a later frame.
  dueCalls_.clear();
  const double now = time_.TimeSinceStart();
  const std::uint64_t frame = time_.FrameCount();
  std::erase_if(delayed_, [&](const DelayedCall& call) {
    if (frame <= call.frame || !Elapsed(now, call.start, call.delay)) return false;
    dueCalls_.push_back(call);
    return true;
  });
  for (const DelayedCall& call : dueCalls_) {
    // Resolved just before each call, since an earlier call in the same batch may have destroyed
    // this owner.
    auto* owner = static_cast<Component*>(HandleTable::Resolve(call.owner));
    if (owner == nullptr) continue;  // destroyed meanwhile: the call is cancelled
    const OperationInfo* operation = owner->Type().FindOperation(call.operation);
    std::string why;
    if (operation == nullptr || !operation->invoke(*owner, Argument{}, why)) {
      Log::Error("delayed call \"{}\" on \"{}\" failed: {}", call.operation.Name(), owner->GetObject().Path(),
                 operation == nullptr ? "no such operation" : why);
    }
  }
}

void Scheduler::Clear() {
  for (std::uint32_t index : order_) {
    if (records_[index].alive) Finish(index);
  }
  order_.clear();
  delayed_.clear();
}

}  // namespace Waystrike::Engine
