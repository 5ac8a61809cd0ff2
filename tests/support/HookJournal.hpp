// Test components that write every hook they get into one journal, so tests can pin the
// engine's hook order.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

using namespace Waystrike::Engine;

/// Lines such as "A created", "A on", "A off", "A start", "A frame".
std::vector<std::string>& Journal();

/// Records its hooks under `label` (default: its object's name).
class HookRecorder : public Component {
  WAYSTRIKE_COMPONENT(HookRecorder, Component);

 public:
  std::string label;
  Ref<Object> target;                 // a reference for copy-remapping tests
  Ref<HookRecorder> peer;             // a component reference for copy-remapping tests
  std::vector<Ref<Object>> targets;
  bool switchOffWhenCreated = false;  // what enemies and pickups do
  int received = 0;
  float lastFloat = 0;

  void OnCreated() override;
  void OnSwitchedOn() override;
  void OnSwitchedOff() override;
  void Start() override;
  void OnFrame() override;

  void Ping() { ++received; }
  void TakeInt(int value) { Note("int " + std::to_string(value)); }
  void TakeFloat(float value) { lastFloat = value; }

 private:
  void Note(const std::string& hook);
};

/// A second type that answers "Ping" too, for delivery-order tests.
class PingCounter : public Component {
  WAYSTRIKE_COMPONENT(PingCounter, Component);

 public:
  int received = 0;
  void Ping();
};

}  // namespace Waystrike::Testing
