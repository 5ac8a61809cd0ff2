// A started intent as the share backends see it: action, MIME type and text extras.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Waystrike::Engine {

struct Intent {
  std::string action;
  std::string type;
  /// In the order they were put; putting a key again replaces its value.
  std::vector<std::pair<std::string, std::string>> extras;

  /// The extra's value; empty when absent.
  std::string Extra(std::string_view key) const {
    for (const auto& [name, value] : extras) {
      if (name == key) return value;
    }
    return {};
  }
};

/// Where started intents go: the phone's activity system, or the desktop's stand-in.
class ShareBackend {
 public:
  virtual ~ShareBackend() = default;
  virtual void StartActivity(const Intent& intent) = 0;
};

}  // namespace Waystrike::Engine
