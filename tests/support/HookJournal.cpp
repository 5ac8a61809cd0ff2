#include "tests/support/HookJournal.hpp"

namespace Waystrike::Testing {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void HookRecorder::Describe(TypeBuilder<HookRecorder>& type) {
  type.Field("label", &HookRecorder::label)
      .Field("target", &HookRecorder::target)
      .Field("peer", &HookRecorder::peer)
      .Field("targets", &HookRecorder::targets)
      .Field("switchOffWhenCreated", &HookRecorder::switchOffWhenCreated)
      .Operation("Ping", &HookRecorder::Ping)
      .Operation("TakeInt", &HookRecorder::TakeInt)
      .Operation("TakeFloat", &HookRecorder::TakeFloat);
}
WAYSTRIKE_REGISTER(HookRecorder)

void HookRecorder::Note(const std::string& hook) {
  Journal().push_back((label.empty() ? GetObject().Name() : label) + " " + hook);
}

void HookRecorder::OnCreated() {
  Note("created");
  if (switchOffWhenCreated) GetObject().SetActive(false);
}
void HookRecorder::OnSwitchedOn() { Note("on"); }
void HookRecorder::OnSwitchedOff() { Note("off"); }
void HookRecorder::Start() { Note("start"); }
void HookRecorder::OnFrame() { Note("frame"); }

void PingCounter::Describe(TypeBuilder<PingCounter>& type) { type.Operation("Ping", &PingCounter::Ping); }
WAYSTRIKE_REGISTER(PingCounter)

void PingCounter::Ping() {
  ++received;
  Journal().push_back(GetObject().Name() + " PingCounter");
}

}  // namespace Waystrike::Testing
