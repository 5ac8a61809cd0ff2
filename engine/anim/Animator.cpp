/*
 * Plays named states and sends their timed events as calls on the animator's own object. Play only
 * selects a state and resets the clock; from the next frame on, OnFrame passes the frame's seconds
 * to Advance, which finds the events passed and hands them to Fire. A called operation may itself
 * call Play or switch the animator off, so Advance keeps the serial number it started with and
 * stops once Fire reports a change. The same text parsing serves the authoring checks and the
 * events sent.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/base/Log.hpp"
#include "engine/math/NumberText.hpp"
#include "engine/registry/Registry.hpp"
#include "engine/scene/Action.hpp"
#include "engine/scene/NameKeys.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {
namespace {

// The whole text must be used up: "12" passes, while "12a" and "1.5" fail, as does a number too
// large for an int.
bool ParseWhole(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && rest == end;
}

Argument ParseArgument(std::string_view text) {
  if (text.empty()) return {};
  if (text == "true" || text == "false") return Argument::Bool(text == "true");
  // Tried before the decimal, which would otherwise take "3" as a float and lose the int kind.
  if (int whole = 0; ParseWhole(text, whole)) return Argument::Int(whole);
  if (const std::optional<float> decimal = NumberText::ReadFloat(text)) return Argument::Float(*decimal);
  return Argument::Text(text);
}

/// What keeps the animator's object from taking an event's call with its argument, or "".
std::string CallProblem(const Object& object, const AnimatorEvent& event) {
  const OperationInfo* operation = nullptr;
  // The first component whose type has the operation decides which argument is expected; if none
  // has it, the pointer ends as null.
  for (const Component* component : object.Components()) {
    if ((operation = component->Type().FindOperation(event.call)) != nullptr) break;
  }
  if (operation == nullptr) return fmt::format("no component of the object receives \"{}\"", event.call);
  if (ArgumentFits(ParseArgument(event.arg).kind, operation->parameter)) return {};
  if (operation->parameter.empty()) return fmt::format("\"{}\" takes no argument, found \"{}\"", event.call, event.arg);
  return fmt::format("\"{}\" takes a {} argument, found {}", event.call, operation->parameter,
                     event.arg.empty() ? "none" : fmt::format("\"{}\"", event.arg));
}

void CheckStates(const Animator& animator, RuleReport& report) {
  for (std::size_t i = 0; i < animator.states.size(); ++i) {
    const AnimatorState& state = animator.states[i];
    if (std::string problem = state.Problem(); !problem.empty()) {
      report.Add("states", fmt::format("state {} (\"{}\"): {}", i, state.name, problem));
    }
    for (std::size_t e = 0; e < state.events.size(); ++e) {
      if (std::string problem = CallProblem(animator.GetObject(), state.events[e]); !problem.empty()) {
        report.Add(fmt::format("states/{}/events/{}/call", i, e), problem);
      }
    }
    // FindState returns the first match, so a later state with the same name could never be
    // played. Comparing addresses catches it: with "walk" at 0 and 3, the lookup for state 3
    // returns state 0.
    if (animator.FindState(state.name) != &state) {
      report.Add("states", fmt::format("state {}: a state named \"{}\" comes earlier", i, state.name));
    }
  }
  if (!animator.defaultState.empty() && animator.FindState(animator.defaultState) == nullptr) {
    report.Add("defaultState", fmt::format("no state named \"{}\"", animator.defaultState));
  }
}

}  // namespace

void AnimatorEvent::DescribeRecord(RecordBuilder<AnimatorEvent>& record) {
  record.WAYSTRIKE_FIELD(time).WAYSTRIKE_FIELD(call).WAYSTRIKE_FIELD(arg);
}

void AnimatorState::DescribeRecord(RecordBuilder<AnimatorState>& record) {
  record.WAYSTRIKE_FIELD(name)
      .WAYSTRIKE_FIELD(length)
      .WAYSTRIKE_FIELD(loop)
      .WAYSTRIKE_FIELD(events);
}

std::string AnimatorState::Problem() const {
  if (!std::isfinite(length) || length < 0) {
    return fmt::format("length {} must be a finite number of at least 0", length);
  }
  // Advance divides by the length of a looping state to count its passes.
  if (loop && length == 0) return "a looping state needs a length above 0";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimatorEvent& event = events[i];
    // Written as a negation so that a time that is not a number fails too. Both ends are allowed.
    if (!(event.time >= 0 && event.time <= length)) {
      return fmt::format("event {} (\"{}\"): time {} lies outside 0..{}", i, event.call, event.time, length);
    }
    if (event.call.empty()) return fmt::format("event {} at {} s names no operation", i, event.time);
  }
  return {};
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.WAYSTRIKE_FIELD(useRealTime)
      .WAYSTRIKE_FIELD(states)
      .WAYSTRIKE_FIELD(defaultState)
      .Rule(&CheckStates);
}

bool Animator::Play(std::string_view stateName) {
  const AnimatorState* state = FindState(stateName);
  if (state == nullptr) {
    Log::Error("Animator on \"{}\": no state named \"{}\"", GetObject().Path(), stateName);
    return false;
  }
  if (std::string problem = state->Problem(); !problem.empty()) {
    Log::Error("Animator on \"{}\": state \"{}\" cannot be played: {}", GetObject().Path(), stateName, problem);
    return false;
  }
  World& world = GetWorld();
  // Kept as an index and not as a pointer, so it stays usable if the vector's storage moves.
  current_ = static_cast<int>(state - states.data());
  elapsed_ = 0;
  advanced_ = false;
  // OnFrame compares this with the current frame, so the state does not move in the frame that
  // played it.
  playFrame_ = world.GetTime().FrameCount();
  // Goes up even when the same state is played again, which a comparison of current_ would miss.
  ++serial_;
  if (world.Tracing()) world.Trace("state played", {{"object", KeyedPath(GetObject())}, {"state", state->name}});
  return true;
}

std::string_view Animator::CurrentState() const {
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? std::string_view(states[current_].name) : "";
}

float Animator::NormalizedTime() const {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0;
  const AnimatorState& state = states[current_];
  // A state without length counts as ended, which also avoids dividing by 0. Otherwise, 5 s into a
  // looping state of 2 s gives 2.5.
  if (state.length <= 0) return 1;
  const double normalized = elapsed_ / state.length;
  return static_cast<float>(state.loop ? normalized : std::min(normalized, 1.0));
}

const AnimatorState* Animator::FindState(std::string_view stateName) const {
  auto found = std::find_if(states.begin(), states.end(),
                            [stateName](const AnimatorState& state) { return state.name == stateName; });
  return found == states.end() ? nullptr : &*found;
}

void Animator::OnCreated() {
  for (std::size_t state = 0; state < states.size(); ++state) Resolved(state);
}

// Returns the resolved events of a state, in the same order as its authored ones, so one index
// serves both. They are built when the counts differ, which covers states and events added after
// creation.
const std::vector<Animator::ResolvedEvent>& Animator::Resolved(std::size_t state) {
  if (resolved_.size() < states.size()) resolved_.resize(states.size());
  std::vector<ResolvedEvent>& events = resolved_[state];
  const std::vector<AnimatorEvent>& authored = states[state].events;
  if (events.size() != authored.size()) {
    events.clear();
    for (const AnimatorEvent& event : authored) events.push_back({MessageId(event.call), ParseArgument(event.arg)});
  }
  return events;
}

// Switching on again restarts the default state from its beginning, whatever was playing before.
void Animator::OnSwitchedOn() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnFrame() {
  const auto& time = GetWorld().GetTime();
  // A state played during this frame starts moving (and firing) from the next frame.
  if (current_ < 0 || playFrame_ == time.FrameCount()) return;
  Advance(useRealTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

// Moves the clock and fires the events in the span just passed, open at its start and closed at
// its end, so that an event on a frame boundary fires once. For a loop of 2 s with an event at
// 0.5, going from 1.8 to 2.8 checks pass 0 (0.5, already behind) and pass 1 (2.5, fired).
void Animator::Advance(double seconds) {
  if (current_ < 0 || current_ >= static_cast<int>(states.size())) return;
  const AnimatorState& state = states[current_];
  // A state that played to its end has nothing left to pass (most attackers rest there).
  if (!state.loop && advanced_ && elapsed_ >= static_cast<double>(state.length)) return;
  const double from = elapsed_;
  const double to = state.loop ? from + seconds : std::min(from + seconds, static_cast<double>(state.length));
  // The first advance closes the span at its start as well, or events at time 0 would never fire
  // in a state that does not loop. This holds even when the frame adds 0 seconds.
  const bool fromStart = !advanced_;
  const std::uint32_t serial = serial_;
  // Stored before any event is sent: an event may call Play, which resets the clock to 0, and a
  // later write here would undo that.
  elapsed_ = to;
  advanced_ = true;
  auto passes = [from, to, fromStart](double at) { return (at > from || (fromStart && at == from)) && at <= to; };
  // A looping state's events come again each pass; playback time keeps growing across passes.
  const double length = state.loop ? static_cast<double>(state.length) : 0.0;
  const double lastPass = state.loop ? std::floor(to / length) : 0.0;
  const std::size_t stateIndex = static_cast<std::size_t>(current_);
  // Passes run in order, so at the seam of a loop an event at the full length comes before the
  // next pass's event at 0. Within a pass, events fire in list order, not sorted by time.
  for (double pass = state.loop ? std::floor(from / length) : 0.0; pass <= lastPass; ++pass) {
    for (std::size_t i = 0; i < state.events.size(); ++i) {
      const AnimatorEvent& event = state.events[i];
      // Returns at once when Fire says playback changed, since the remaining events belong to a
      // state no longer playing.
      if (passes(pass * length + event.time) && !Fire(event, Resolved(stateIndex)[i], serial)) return;
    }
  }
}

bool Animator::Fire(const AnimatorEvent& event, const ResolvedEvent& resolved, std::uint32_t serial) {
  Argument argument = resolved.argument;
  // The view is taken afresh from the event at each send, because the text seen when it was
  // resolved may have moved with the states since.
  if (argument.kind == ArgumentKind::Text) argument.text = event.arg;
  SendAction(GetObject(), event.call, resolved.id, argument);
  return serial_ == serial && IsActiveAndEnabled();
}

WAYSTRIKE_REGISTER(Animator)

}  // namespace Waystrike::Engine
