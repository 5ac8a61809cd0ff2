// Keeps a world's trace events so that tests can read what was traced.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/World.hpp"

namespace Waystrike::Testing {

class TraceRecorder : public Engine::TraceSink {
 public:
  struct Event {
    std::string name;
    Engine::TraceFields fields;
    /// The field's value; an empty value when the event lacks it.
    Engine::TraceValue Field(std::string_view key) const {
      for (const auto& [name, value] : fields) {
        if (name == key) return value;
      }
      return {};
    }
    std::string Text(std::string_view key) const {
      const Engine::TraceValue value = Field(key);
      const std::string* text = std::get_if<std::string>(&value);
      return text != nullptr ? *text : std::string();
    }
  };

  void Record(std::string_view event, const Engine::TraceFields& fields) override {
    events.push_back({std::string(event), fields});
  }
  std::vector<Event> Named(std::string_view name) const {
    std::vector<Event> found;
    for (const Event& event : events) {
      if (event.name == name) found.push_back(event);
    }
    return found;
  }

  std::vector<Event> events;
};

}  // namespace Waystrike::Testing
