// Keeps the trace events a world writes, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

class TraceRecorder : public Engine::TraceSink {
 public:
  struct Event {
    std::string kind;
    Engine::TraceFields fields;
  };
  void Record(std::string_view event, const Engine::TraceFields& fields) override {
    events.push_back({std::string(event), fields});
  }
  /// The events of one kind, each as "field=value field=value" of its text fields.
  std::vector<std::string> Texts(std::string_view kind) const {
    std::vector<std::string> texts;
    for (const Event& event : events) {
      if (event.kind != kind) continue;
      std::string text;
      for (const auto& [name, value] : event.fields) {
        if (const auto* s = std::get_if<std::string>(&value)) text += (text.empty() ? "" : " ") + name + "=" + *s;
      }
      texts.push_back(text);
    }
    return texts;
  }
  std::vector<Event> events;
};

}  // namespace Waystrike::Testing
