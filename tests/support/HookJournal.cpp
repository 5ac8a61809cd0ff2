/*
 * Collects the order in which component hooks run as text lines in one list shared by the whole
 * process. The recorder's hooks go through Note, which puts the label or object name first, while
 * PingCounter appends its line directly. Nothing here empties the list, so lines from earlier
 * tests stay until a caller clears it.
 */
#include "tests/support/HookJournal.hpp"

namespace Waystrike::Testing {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void HookRecorder::Describe(TypeBuilder<HookRecorder>& type) {
  type.WAYSTRIKE_FIELD(label)
      .WAYSTRIKE_FIELD(target)
      .WAYSTRIKE_FIELD(peer)
      .WAYSTRIKE_FIELD(targets)
      .WAYSTRIKE_FIELD(switchOffWhenCreated)
      .WAYSTRIKE_OPERATION(Ping)
      .WAYSTRIKE_OPERATION(TakeInt)
      .WAYSTRIKE_OPERATION(TakeFloat);
}
WAYSTRIKE_REGISTER(HookRecorder)

void HookRecorder::Note(const std::string& hook) {
  Journal().push_back((label.empty() ? GetObject().Name() : label) + " " + hook);
}

void HookRecorder::OnCreated() {
  Note("created");
  // The note is already written, so "created" stands ahead of anything the switch-off adds.
  if (switchOffWhenCreated) GetObject().SetActive(false);
}
void HookRecorder::OnSwitchedOn() { Note("on"); }
void HookRecorder::OnSwitchedOff() { Note("off"); }
void HookRecorder::Start() { Note("start"); }
void HookRecorder::OnFrame() { Note("frame"); }

void PingCounter::Describe(TypeBuilder<PingCounter>& type) { type.WAYSTRIKE_OPERATION(Ping); }
WAYSTRIKE_REGISTER(PingCounter)

void PingCounter::Ping() {
  ++received;
  Journal().push_back(GetObject().Name() + " PingCounter");
}

}  // namespace Waystrike::Testing
