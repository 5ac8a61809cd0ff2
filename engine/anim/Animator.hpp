// A state-machine animator: named states with a length, a loop flag and timed events. Playing
// a state starts it from its beginning; as playback passes an event's time the event calls
// its operation by name on the animator's object, once each pass (again each loop).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Waystrike::Engine {

struct AnimatorEvent {
  static constexpr std::string_view kTypeName = "AnimatorEvent";
  using Self = AnimatorEvent;
  static void DescribeRecord(RecordBuilder<AnimatorEvent>& record);

  float time = 0;    ///< seconds from the state's start, 0..length
  std::string call;  ///< operation sent as a message to the animator's object
  /// Optional argument, written as text: "" for none, "true"/"false" a bool, a whole number an
  /// int, another number a decimal, anything else text.
  std::string arg;
};

struct AnimatorState {
  static constexpr std::string_view kTypeName = "AnimatorState";
  using Self = AnimatorState;
  static void DescribeRecord(RecordBuilder<AnimatorState>& record);

  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
  std::vector<AnimatorEvent> events;

  /// Empty when the state can be played, else what is wrong with it.
  std::string Problem() const;
};

class Animator : public Component {
  WAYSTRIKE_COMPONENT(Animator, Component);

 private:
  // What every frame reads comes first (the clock it follows and the states' storage with it),
  // so that a frame at rest touches two cache lines of the animator.
  int current_ = -1;
  bool advanced_ = false;  // the first advance after Play includes events at time 0
  double elapsed_ = 0;
  std::uint64_t playFrame_ = 0;

 public:
  /// Advance by real time instead of scaled time.
  bool useRealTime = false;
  std::vector<AnimatorState> states;
  /// Played whenever the object is switched on; "" for none.
  std::string defaultState;

  /// Starts the named state from its beginning. An unknown or broken state is an error log and
  /// changes nothing.
  bool Play(std::string_view stateName);
  /// The playing state's name, "" before any.
  std::string_view CurrentState() const;
  /// Playback time over the state's length: 0..1 for a state that ends (1 once it has ended),
  /// growing by 1 each pass of a looping state.
  float NormalizedTime() const;
  const AnimatorState* FindState(std::string_view stateName) const;

  /// Resolves every event's operation name and argument once, when the level is in.
  void OnCreated() override;
  void OnSwitchedOn() override;
  void OnFrame() override;

 private:
  /// An event as it is sent: the operation's id and the argument read from its text. Events
  /// are resolved at creation; a state whose events were added later is resolved when it fires.
  struct ResolvedEvent {
    MessageId id;
    Argument argument;  // a text argument is sent as a view of the event's own text
  };

  void Advance(double seconds);
  const std::vector<ResolvedEvent>& Resolved(std::size_t state);
  /// False when an event played another state or switched the animator off.
  bool Fire(const AnimatorEvent& event, const ResolvedEvent& resolved, std::uint32_t serial);

  std::uint32_t serial_ = 0;
  std::vector<std::vector<ResolvedEvent>> resolved_;  // by state, by event
};

}  // namespace Waystrike::Engine
